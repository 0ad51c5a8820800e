# What VEMO_SANITIZE, VEMO_FUZZ and VEMO_CHECK_INVARIANTS (VemoOptions.cmake)
# do to every target of the build, GoogleTest's included.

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
