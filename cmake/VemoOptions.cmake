# Every build switch of the project, with what it does. Read before anything
# else is configured; the files that act on a switch only read it.
include_guard(GLOBAL)
include(CMakeDependentOption)

# What to build. The core (world, support, the frame driver, the headless
# tool and their tests) always; the platform shells and the benchmarks unless
# only the core is asked for.
option(VEMO_CORE_ONLY "Build only the core, its tool and its tests" OFF)
option(VEMO_BUILD_TESTS "Build the tests" ON)
option(VEMO_BUILD_BENCH "Build the benchmarks (needs Google Benchmark)" ON)

# The world. Both pair paths compute the same world; the plain one is what
# targets without SSE2 run, and OFF builds it on x86-64 too so that it is
# tested there.
option(VEMO_SIMD "Use SSE2 in the pair phase where the target has it" ON)
# emscripten compiles the SSE2 intrinsics to WebAssembly SIMD: the same bits,
# the step two to three times as fast under Node.
cmake_dependent_option(VEMO_WASM_SIMD
  "Map the SSE2 paths to WebAssembly SIMD (-msimd128 -msse2; emscripten builds)" ON
  "EMSCRIPTEN" OFF)
# The page is opened from a link, often on a phone on a slow network, so its
# build is made for size (VemoWebSize.cmake): linked -Oz with link-time
# optimisation, the closure compiler over the module's script and
# emscripten's small allocator; none of them changes a float result. OFF for the WebAssembly
# test build, whose programs are timed and debugged rather than downloaded.
cmake_dependent_option(VEMO_WEB_SMALL
  "Build for size: linked -Oz with LTO, the closure compiler for the glue, emmalloc (emscripten builds)" OFF
  "EMSCRIPTEN" OFF)
set(VEMO_CLOSURE_COMPILER "" CACHE FILEPATH
  "The closure compiler for VEMO_WEB_SMALL (empty: the one tools/build-web.sh installs with npm \
into shell/web/node_modules)")

# PNG and GIF pictures need libpng and giflib, which cross targets do not
# have here; without them vemo-sim still prints its traces and says so when
# asked for a picture.
if(CMAKE_CROSSCOMPILING)
  set(pictures_default OFF)
else()
  set(pictures_default ON)
endif()
option(VEMO_SIM_PICTURES "Build vemo-sim's PNG and GIF output (needs libpng and giflib)"
  ${pictures_default})

set(VEMO_GIFLIB_LICENSE "" CACHE FILEPATH
  "giflib's licence, put into the Windows zip's LICENSE.txt when vemo.exe links giflib \
(empty: copyright beside GIF_INCLUDE_DIR, as tools/build-giflib-mingw.sh leaves it)")

# Options that instrument every target of a build (VemoSanitizers.cmake).
# Each changes the whole build, so each wants a build folder of its own
# (tools/checks/20-sanitizers.sh and 30-fuzz.sh keep theirs in build/asan and
# build/fuzz).
set(VEMO_SANITIZE "" CACHE STRING
  "Sanitizers for every target, as -fsanitize= takes them (address,undefined); empty for none")
option(VEMO_FUZZ "Build the libFuzzer targets (Clang only; sanitized with address,undefined \
unless VEMO_SANITIZE says otherwise)" OFF)
option(VEMO_CHECK_INVARIANTS "Check the world after every step and abort when it breaks an \
invariant (the list's order, the contact memories)" OFF)

# Cross builds (VemoGoogleTest.cmake, mingw-w64-x86_64.cmake).
set(VEMO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest source tree, built for cross targets")
# The toolchain file reads this one before the project starts: it picks the
# compiler. Declared here so that it is listed, with its help, beside the
# others.
set(VEMO_MINGW_THREADS "" CACHE STRING
  "MinGW-w64 thread model of the compiler (empty: the system's choice, which vemo.exe is \
built with; posix: the one whose C++ library has std::mutex, which the tests need)")
