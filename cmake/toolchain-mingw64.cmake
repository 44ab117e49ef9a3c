# Cross build for 64-bit Windows with Debian's mingw-w64, posix thread model
# (the win32 model has no std::thread). The C and C++ runtimes and winpthread
# are linked statically, so the programs need no DLL from the compiler.
#
# Libraries for the target (SDL 2, zlib, GoogleTest) are looked up only under
# the compiler's own sysroot and the prefixes given in CMAKE_PREFIX_PATH
# (tools/windows-build.sh passes the ones tools/windows-deps.sh built).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VX9_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VX9_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VX9_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VX9_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${VX9_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VX9_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH /usr/${VX9_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
