# BOBBLIMO_STATIC_SIM: bobblimo-sim as one static, position-independent executable with every
# library inside, built with link-time optimisation. A run of the simulator is a few milliseconds,
# and loading shared libraries (the C++ runtime that Debian's shared Box2D pulls in, above all)
# was a fifth of that. Debian ships static zlib, libpng and SQLite; Box2D and tinyxml2 come from
# tools/static-deps.sh (tools/sim-static.sh does it all). Such a build is offline: no libcurl.

# Before the libraries are looked for: the static archives where Debian has them.
macro(bobblimo_static_sim_prefer_archives)
  foreach(entry "PNG_LIBRARY;libpng16.a" "ZLIB_LIBRARY;libz.a" "SQLite3_LIBRARY;libsqlite3.a")
    list(GET entry 0 var)
    list(GET entry 1 archive)
    if(NOT ${var})
      find_library(${var} NAMES ${archive})
    endif()
  endforeach()
endmacro()

# After: Box2D and tinyxml2 must be the static ones, or the executable cannot link.
function(bobblimo_static_sim_check)
  foreach(target box2d::box2d tinyxml2::tinyxml2)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      message(FATAL_ERROR "BOBBLIMO_STATIC_SIM needs a static ${target}, found a ${type}: build with "
                          "tools/sim-static.sh, or pass tools/static-deps.sh's folders in CMAKE_PREFIX_PATH")
    endif()
  endforeach()
endfunction()
