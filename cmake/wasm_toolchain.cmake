# WebAssembly with Debian's emscripten, for the wasm preset and for the libraries that
# scripts/wasm-libraries.sh builds. The tests and the tools run under Node, on the real file
# system; the page runs in the browser.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exceptions are thrown and caught (emscripten's default is to abort on a throw), by
# WebAssembly's own instructions: emscripten's JavaScript-based form instead calls out to a
# JavaScript wrapper around every call that may throw. They are WebAssembly's first form of
# exceptions, which browsers run from Chrome 95, Firefox 100 and Safari 15.2 on, and Node
# from 17; emscripten's library cache holds libc++ built for them.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
# Every program: exceptions, and memory that grows with a large workbook.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
# The programs run under Node (the tests and the tools) add these; the page in web/ links for
# the browser instead. NODERAWFS: files by their real paths. EXIT_RUNTIME: main's exit code
# becomes Node's, with the output flushed. WASM_ASYNC_COMPILATION=0: the .wasm is read from
# the disk, since the fetch that Node 18 and later offer cannot load a path.
set(HAKOHIGE_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0)
# zlib, expat and double-conversion for WebAssembly, as scripts/wasm-libraries.sh installs
# them, as static libraries.
set(HAKOHIGE_WASM_LIBRARIES "${CMAKE_CURRENT_LIST_DIR}/../build/wasm-libraries/prefix")
cmake_path(NORMAL_PATH HAKOHIGE_WASM_LIBRARIES)
list(APPEND CMAKE_FIND_ROOT_PATH "${HAKOHIGE_WASM_LIBRARIES}")
set(ENV{PKG_CONFIG_LIBDIR} "${HAKOHIGE_WASM_LIBRARIES}/lib/pkgconfig")
set(PKG_CONFIG_ARGN --static CACHE STRING "Arguments to supply to pkg-config")

# emscripten runs acorn, from Debian's node-acorn, when it links; a Node not from Debian
# (NodeSource's, say) does not look for modules in Debian's folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_CXX_LINKER_LAUNCHER})
