# Cross-builds for Linux on aarch64 (Debian's g++-aarch64-linux-gnu); ctest runs
# the tests under qemu-aarch64 (Debian's qemu-user):
#   cmake -S . -B build/platforms/aarch64 -G Ninja -DVEMO_CORE_ONLY=ON \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(VEMO_CROSS_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
