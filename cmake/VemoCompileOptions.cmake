# Flags for every target. The world must compute the same bits on every
# compiler and optimisation level: no contraction into fused multiply-adds,
# no fast-math, SSE2 doubles (the x86-64 baseline; never -march=native in
# what users build).
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND NOT CMAKE_CROSSCOMPILING)
  add_compile_options(-mfpmath=sse)
endif()

# GCC 12's vectoriser (on from -O2) drops a float rounding between two double
# computations: in the pair response it keeps the unit normal in double where
# the source rounds it to float first, and the world drifts from what -O0 and
# Clang compute in the last bit. Rounding through a volatile would also work
# but costs every visit; hand-written SSE2 where speed needs it is exact.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-tree-vectorize)
endif()
