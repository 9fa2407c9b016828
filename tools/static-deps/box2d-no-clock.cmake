# Read after Box2D's project() (CMAKE_PROJECT_box2d_INCLUDE). Box2D's profiling timer reads the
# system clock six to eight times a step and again for every island, ~5 % of a simulator run, and
# nothing here reads its profile: its one source asks box2d-no-clock.cpp instead, which answers 0.
# The timer's class and every call stay as Box2D has them.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL set_source_files_properties
  "${CMAKE_SOURCE_DIR}/src/common/b2_timer.cpp" DIRECTORY "${CMAKE_SOURCE_DIR}/src"
  PROPERTIES COMPILE_DEFINITIONS "gettimeofday=bobblimo_box2d_no_clock")
set(bobblimo_box2d_no_clock "${CMAKE_CURRENT_LIST_DIR}/box2d-no-clock.cpp")  # read when the call runs
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL target_sources box2d PRIVATE "${bobblimo_box2d_no_clock}")
