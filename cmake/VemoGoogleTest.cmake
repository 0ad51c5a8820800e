# GoogleTest for the tests. Natively the distribution's libraries; for a cross
# target there are none, so it is built from the source that Debian's
# googletest package ships, with the target's own compiler. Never downloaded.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  return()
endif()

set(VEMO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest source tree, built for cross targets")
if(NOT EXISTS ${VEMO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${VEMO_GOOGLETEST_SOURCE}: install googletest "
    "(tools/packages/platforms.txt) or set VEMO_GOOGLETEST_SOURCE")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(EMSCRIPTEN)
  # Node runs the tests on one thread; a pthread build would need a worker
  # pool and SharedArrayBuffer for nothing.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${VEMO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The project's warnings are for our code; GoogleTest sets its own.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "")
add_library(GTest::gtest ALIAS gtest)
add_library(GTest::gtest_main ALIAS gtest_main)
