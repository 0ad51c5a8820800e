# Cross-builds for Linux on riscv64 (Debian's g++-riscv64-linux-gnu); ctest runs
# the tests under qemu-riscv64 (Debian's qemu-user):
#   cmake -S . -B build/platforms/riscv64 -G Ninja -DVEMO_CORE_ONLY=ON \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64-linux-gnu.cmake
set(VEMO_CROSS_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
