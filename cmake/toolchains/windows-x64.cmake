# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers, the
# POSIX-threads variant (g++-mingw-w64-x86-64-posix) that std::thread needs.
# ORVANTH_WINDOWS_LIBRARIES names the folder where scripts/windows.sh puts
# the libraries it builds for Windows (SDL2, libpng, giflib); they and the
# compiler's own folder are the only places searched for libraries and
# headers, so no Linux library can be picked up by mistake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANTH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVANTH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANTH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANTH_MINGW}-windres)

set(ORVANTH_WINDOWS_LIBRARIES "" CACHE PATH "Where the libraries built for Windows are installed")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANTH_WINDOWS_LIBRARIES)
set(CMAKE_FIND_ROOT_PATH /usr/${ORVANTH_MINGW} ${ORVANTH_WINDOWS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked statically, the C++ runtime and threads too: the programs need no
# DLL but Windows' own. No time of linking goes into them, so the same
# sources give the same programs.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
