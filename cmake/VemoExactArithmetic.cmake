# The compile options that keep the world the same bits on every compiler,
# optimisation level and platform. They are set on the targets that compute
# the world and its pictures (vemo_exact_arithmetic below), not on the
# directory, so that a parent project which adds our folders with flags of
# its own (a distribution's CXXFLAGS, -O3, even -Ofast) still gets them:
# target options come after CMAKE_CXX_FLAGS on the command line, and of two
# opposite flags the last wins.
include_guard(GLOBAL)

#   -ffp-contract=off    a*b + c stays two roundings. A fused multiply-add
#                        rounds once and moves the last bit; wherever the
#                        target has one (AArch64, RISC-V, x86-64 from
#                        -march=haswell on), GCC fuses by default in its GNU
#                        dialects (-std=gnu++20) and Clang within an
#                        expression.
#   -fno-fast-math       undoes -ffast-math and -Ofast: reassociation,
#                        reciprocals and "no NaN" assumptions change results.
#   -mfpmath=sse         x86 doubles in SSE2 registers, never the x87's 80
#                        bits (the x86-64 default, spelt out).
#   -fno-tree-vectorize  GCC only. GCC 12's vectoriser (on from -O2) drops a
#                        float rounding between two double computations: in
#                        the pair response it keeps the unit normal in double
#                        where the source rounds it to float first, and the
#                        world drifts from what -O0 and Clang compute in the
#                        last bit. Not the narrower -fno-tree-slp-vectorize:
#                        the golden hashes pin the build without any of the
#                        vectoriser. Rounding through a volatile would also
#                        work but costs every visit; hand-written SSE2 where
#                        speed needs it is exact.
#
# All PUBLIC: whoever links the world and computes with its formulas (our
# tests' reference pair phase, the benchmarks' phase-by-phase step, the
# inline conversions in our headers) must round as the world does, or the
# comparisons of bits between them mean nothing.
function(vemo_exact_arithmetic target)
  target_compile_options(${target} PUBLIC -ffp-contract=off -fno-fast-math)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND NOT EMSCRIPTEN)
    target_compile_options(${target} PUBLIC -mfpmath=sse)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PUBLIC -fno-tree-vectorize)
  endif()
endfunction()
