# Build options that instrument every target of a build: the sanitizers, the
# libFuzzer targets and the step's invariant checks. Each changes the whole
# build, so each wants a build folder of its own (tools/checks/20-sanitizers.sh
# and 30-fuzz.sh keep theirs in build/asan and build/fuzz).
set(VEMO_SANITIZE "" CACHE STRING
  "Sanitizers for every target, as -fsanitize= takes them (address,undefined); empty for none")
option(VEMO_FUZZ "Build the libFuzzer targets (Clang only; sanitized with address,undefined \
unless VEMO_SANITIZE says otherwise)" OFF)
option(VEMO_CHECK_INVARIANTS "Check the world after every step and abort when it breaks an \
invariant (the list's order, the contact memories)" OFF)

if(VEMO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "VEMO_FUZZ needs Clang (libFuzzer); no fuzz targets with "
                  "${CMAKE_CXX_COMPILER_ID}. Configure with -DCMAKE_CXX_COMPILER=clang++.")
  set(VEMO_FUZZ OFF)
endif()
if(VEMO_FUZZ AND NOT VEMO_SANITIZE)
  set(VEMO_SANITIZE address,undefined)
endif()

if(VEMO_SANITIZE)
  # Any report ends the run: a test that triggers one fails.
  add_compile_options(-fsanitize=${VEMO_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VEMO_SANITIZE})
endif()

if(VEMO_FUZZ)
  # Coverage guides the fuzzer only through code that records it, so every
  # target records it; the fuzz targets alone link libFuzzer's main
  # (vemo_fuzz_target in tests/fuzz). The standard library's internals record
  # nothing: their loops would record every pixel of every fill. (Not
  # _GLIBCXX_SANITIZE_VECTOR: libFuzzer's runtime carries its own
  # unannotated copies of std::vector members, the linker may keep those,
  # and the mismatch reports overflows that are not there.)
  add_compile_options(-fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/coverage_ignore.txt)
endif()

if(VEMO_CHECK_INVARIANTS)
  add_compile_definitions(VEMO_CHECK_INVARIANTS)
endif()
