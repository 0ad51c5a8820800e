# The web page built for size (VEMO_WEB_SMALL): every target compiled with
# -Oz to LLVM bitcode, so that the link optimises the whole program for size
# at once; the page's own link flags (the closure compiler, emmalloc) are in
# shell/web/CMakeLists.txt. -mbulk-memory turns the copies and fills into
# single WebAssembly instructions, where the size-optimised C library would
# copy byte by byte. None of this touches a float result: the flags
# that exactness needs travel with the world's targets
# (VemoExactArithmetic.cmake) into the bitcode, WebAssembly has no fused
# multiply-add to contract into, and -ffast-math, which emscripten's own
# smallest builds use, is never among them. The page's tests compare its
# pictures and hashes with vemo-sim's bit for bit.
include_guard(GLOBAL)

if(VEMO_WEB_SMALL)
  add_compile_options(-Oz -flto -mbulk-memory)
  add_link_options(-Oz -flto -mbulk-memory)
endif()
