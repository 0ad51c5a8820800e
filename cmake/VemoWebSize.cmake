# The web page built for size (VEMO_WEB_SMALL): linked -Oz, with link-time
# optimisation over the whole program; the page's own link flags (the
# closure compiler, emmalloc) are in shell/web/CMakeLists.txt. The code is
# compiled -O2 to LLVM bitcode all the same: compiled -Oz, the drawing's and
# the byte-order pass's loops stay scalar and the page's frame costs about
# 1.6 times as much, for 4 kB less of page. -mbulk-memory turns the copies
# and fills into single WebAssembly instructions, where the size-optimised C
# library would copy byte by byte. None of this touches a float result: the
# flags that exactness needs travel with the world's targets
# (VemoExactArithmetic.cmake) into the bitcode, WebAssembly has no fused
# multiply-add to contract into, and -ffast-math, which emscripten's own
# smallest builds use, is never among them. The page's tests compare its
# pictures and hashes with vemo-sim's bit for bit.
include_guard(GLOBAL)

if(VEMO_WEB_SMALL)
  add_compile_options(-O2 -flto -mbulk-memory)
  add_link_options(-Oz -flto -mbulk-memory)
endif()
