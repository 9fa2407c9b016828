# The browser build (Debian's emscripten): libraries from web/deps.sh's cache, the C++ library
# gaps of its libc++, and how the game's page is linked. tools/web.sh configures with this.
if(NOT BOBBLIMO_WEB_PREFIXES)
  message(FATAL_ERROR "The web build needs BOBBLIMO_WEB_PREFIXES (the folders web/deps.sh prints); use tools/web.sh")
endif()
list(APPEND CMAKE_PREFIX_PATH ${BOBBLIMO_WEB_PREFIXES})
list(APPEND CMAKE_FIND_ROOT_PATH ${BOBBLIMO_WEB_PREFIXES})
# The sysroot carries a stand-in SDL2 package that asks for emscripten's (downloaded) port: name
# each package's own folder so ours are the ones found.
foreach(prefix ${BOBBLIMO_WEB_PREFIXES})
  file(GLOB package_dirs LIST_DIRECTORIES true ${prefix}/lib/cmake/* ${prefix}/share/cmake/*)
  foreach(dir ${package_dirs})
    get_filename_component(package ${dir} NAME)
    set(${package}_DIR ${dir} CACHE PATH "" FORCE)
  endforeach()
endforeach()

# The game catches exceptions (a failing component hook is logged and the frame goes on).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# <coroutine> and friends that libc++ 13 lacks, ahead of the system headers.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)

set(BOBBLIMO_WEB_OUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "Folder the web page is written to")

# Static SDL2_ttf and SDL2_mixer only name their "-static" targets.
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Links `target` as the page's script: bobblimo.js + .wasm + .data (assets and the font) in
# BOBBLIMO_WEB_OUT, beside the page shell from web/.
function(bobblimo_web_page target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${font_dir}/${font})
      message(FATAL_ERROR "${font_dir}/${font} is missing (Debian's fonts-dejavu-core)")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BOBBLIMO_WEB_OUT})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.txt
    -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/library-funcs.txt)
  file(GLOB shell_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${shell_files} ${BOBBLIMO_WEB_OUT}/
    COMMENT "Copying the page shell")
endfunction()
