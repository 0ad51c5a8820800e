# Cross-builds the 64-bit Windows program on Linux with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64):
#   cmake -S . -B build/win32 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
# ctest runs the tests under Wine (tests/win32/run-console-under-wine.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEMO_MINGW_TRIPLE x86_64-w64-mingw32)
# Debian installs one compiler per thread model. The plain names are the
# system's choice (win32 unless changed), which vemo.exe is built with;
# -DVEMO_MINGW_THREADS=posix picks the other, whose C++ library has
# std::mutex (the win32 model's has it only from GCC 13). The tests need it:
# GoogleTest does not build without.
set(VEMO_MINGW_SUFFIX "")
if(VEMO_MINGW_THREADS)
  set(VEMO_MINGW_SUFFIX -${VEMO_MINGW_THREADS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEMO_MINGW_THREADS)
set(CMAKE_C_COMPILER ${VEMO_MINGW_TRIPLE}-gcc${VEMO_MINGW_SUFFIX})
set(CMAKE_CXX_COMPILER ${VEMO_MINGW_TRIPLE}-g++${VEMO_MINGW_SUFFIX})
set(CMAKE_RC_COMPILER ${VEMO_MINGW_TRIPLE}-windres)
# Every program self-contained (the C++ runtime linked in), so that Wine runs
# the tests and vemo-sim with no MinGW DLLs beside them, in a Wine prefix of
# the build's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR
  bash ${CMAKE_CURRENT_LIST_DIR}/../tests/win32/run-console-under-wine.sh
  ${CMAKE_BINARY_DIR}/wine-prefix)

# Headers and libraries from the cross sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VEMO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
