# What the Linux cross toolchain files share: Debian's cross compiler for
# VEMO_CROSS_ARCH, linked statically so that qemu-user runs the programs with
# no sysroot, and that emulator for ctest and for the trace comparison.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VEMO_CROSS_ARCH})

set(VEMO_CROSS_TRIPLE ${VEMO_CROSS_ARCH}-linux-gnu)
set(CMAKE_C_COMPILER ${VEMO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VEMO_CROSS_TRIPLE}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${VEMO_CROSS_ARCH})

# Headers and libraries from the cross sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VEMO_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
