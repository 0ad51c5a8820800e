# GoogleTest for the tests. Natively the distribution's libraries; for a cross
# target there are none, so it is built from the source that Debian's
# googletest package ships, with the target's own compiler. Never downloaded.
# Sets VEMO_HAVE_GTEST.

# Registers a GoogleTest program with CTest. Natively each test suite (a
# table's rows included, `Rows/Suite`) is a CTest test of its own, run as
# `PROGRAM --gtest_filter=Suite.*`, so that `ctest -R Suite` finds it; one
# case runs by the program's own filter. A CTest test a case cost a process
# start each, most of what the quick label took. Under an emulator (Wine,
# qemu, Node) the program runs whole, as one test: starting the emulator
# costs far more than a test suite, and a failure still names its cases in
# the program's output.
function(vemo_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
  # GoogleTest's header is most of what a test file costs to compile, and
  # the checks compile the tests a dozen ways: parsed once per program.
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${target} COMMAND ${target})
    if(arg_PROPERTIES)
      set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
    endif()
    return()
  endif()
  vemo_discover_at_test_time(gtest ${target} ${target} "${arg_PROPERTIES}" "")
endfunction()

# A QtTest program natively: a CTest test a test function, named
# TARGET.function, so that a slow function runs beside the others rather
# than after them. ENVIRONMENT is also what listing the functions needs.
function(vemo_add_qttest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES;ENVIRONMENT")
  vemo_discover_at_test_time(qttest ${target} ${target}
    "${arg_PROPERTIES};ENVIRONMENT;${arg_ENVIRONMENT}" "${arg_ENVIRONMENT}")
endfunction()

# The program's parts are listed when ctest runs, from the program as built
# then (as gtest_discover_tests' PRE_TEST mode does for cases).
function(vemo_discover_at_test_time kind target prefix properties listing_env)
  set(tests "${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake")
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(GENERATE OUTPUT "${include}" CONTENT
"include([==[${PROJECT_SOURCE_DIR}/cmake/VemoTestDiscovery.cmake]==])
vemo_discover_tests(${kind} [==[$<TARGET_FILE:${target}>]==] [==[${tests}]==]
  [==[${CMAKE_CURRENT_BINARY_DIR}]==] ${prefix} [==[${properties}]==] [==[${listing_env}]==])
include([==[${tests}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

set(VEMO_HAVE_GTEST ON)
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  return()
endif()

if(MINGW)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("#include <mutex>\nint main() { std::mutex m; }" VEMO_HAVE_STD_MUTEX)
  if(NOT VEMO_HAVE_STD_MUTEX)
    message(STATUS "This MinGW-w64 compiler has no std::mutex, which GoogleTest needs: building "
      "without the tests (configure with -DVEMO_MINGW_THREADS=posix to build them)")
    set(VEMO_HAVE_GTEST OFF)
    return()
  endif()
endif()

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
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Static programs: see tests/cross/no_name_lookup.cpp.
  target_sources(gtest PRIVATE ${PROJECT_SOURCE_DIR}/tests/cross/no_name_lookup.cpp)
  target_link_options(gtest INTERFACE -Wl,--wrap=getaddrinfo)
  # GCC 12 at -O3 sees an overlapping copy in GoogleTest's URL encoding that
  # cannot happen (a false -Wrestrict, fixed in later releases).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(gtest PRIVATE -Wno-restrict)
  endif()
endif()

