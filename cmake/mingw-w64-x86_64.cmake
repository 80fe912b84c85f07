# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers, the
# posix-threads flavour (std::thread and std::mutex need it), as the
# `windows` preset does. Programs and libraries are looked up in the
# cross tool chain's root only; tests run under wine (tests/wine_run.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows keeps the stack aligned to 16 bytes, and GCC does not realign it
# for the 32- and 64-byte vectors of AVX2 and AVX-512: an aligned move of
# one spilled to the stack faults. The assembler writes every aligned
# vector move as its unaligned twin, which costs nothing on processors that
# have AVX and never faults; other vector instructions do not check the
# alignment of their memory operands.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")

# Everything linked in: the .exe needs no DLL beside it, only Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
