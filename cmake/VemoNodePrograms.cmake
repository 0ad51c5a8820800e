# WebAssembly programs that Node runs from the command line, as the tests
# and vemo-sim are under emscripten. Not for a web page: a browser refuses
# to compile anything but a tiny module synchronously on its main thread.
#   WASM_ASYNC_COMPILATION=0  the loader compiles the .wasm synchronously; its
#                             asynchronous path tries fetch() on a file name,
#                             which Node 18 and later have and reject.
#   EXIT_RUNTIME=1            main's return value becomes Node's exit status,
#                             so a failing test fails.
#   ALLOW_MEMORY_GROWTH=1     the tests' large worlds outgrow the fixed heap.
add_link_options(-sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

# emcmake names Node with --experimental-wasm-threads as the emulator that
# runs them, an option that Node 18 and later refuse; nothing here uses
# threads.
list(REMOVE_ITEM CMAKE_CROSSCOMPILING_EMULATOR --experimental-wasm-threads)
