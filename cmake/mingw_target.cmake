# What both 32-bit Windows toolchains share: the target system, where its
# headers and libraries are found (mingw-w64's, never the build machine's),
# and Wine to run the test programs. Included by each toolchain file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(PLUGINS_MINGW_TRIPLE i686-w64-mingw32)
set(PLUGINS_MINGW_ROOT /usr/${PLUGINS_MINGW_TRIPLE})

set(CMAKE_FIND_ROOT_PATH ${PLUGINS_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(WINE_PROGRAM wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
