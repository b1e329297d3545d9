# Windows (64-bit) with Debian's mingw-w64 cross compiler, its POSIX-threads variant, for the
# windows preset and for the libraries that scripts/windows-libraries.sh builds. Every program
# is linked statically, so that it needs no DLL beside Windows' own; the tests and the tools
# run under Wine (cmake/windows/wine_run.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HAKOHIGE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HAKOHIGE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HAKOHIGE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HAKOHIGE_MINGW}-windres)

# expat and zlib as scripts/windows-libraries.sh installs them, static: expat's headers would
# otherwise declare every function as imported from a DLL.
set(HAKOHIGE_WINDOWS_LIBRARIES "${CMAKE_CURRENT_LIST_DIR}/../build/windows-libraries/prefix")
cmake_path(NORMAL_PATH HAKOHIGE_WINDOWS_LIBRARIES)
set(CMAKE_FIND_ROOT_PATH "${HAKOHIGE_WINDOWS_LIBRARIES}" /usr/${HAKOHIGE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Only the project's prefix: the mingw sysroot's zlib.pc leads to zlib1.dll's import library.
set(ENV{PKG_CONFIG_LIBDIR} "${HAKOHIGE_WINDOWS_LIBRARIES}/lib/pkgconfig")
set(PKG_CONFIG_ARGN --static CACHE STRING "Arguments to supply to pkg-config")
set(CMAKE_C_FLAGS_INIT "-DXML_STATIC")
set(CMAKE_CXX_FLAGS_INIT "-DXML_STATIC")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/windows/wine_run.sh")
