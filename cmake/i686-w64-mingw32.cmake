# Cross-compile for 32-bit Windows with Debian's mingw-w64 compilers (the
# posix thread model, which GoogleTest needs for std::mutex); run
# test executables under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw_target.cmake)

set(CMAKE_C_COMPILER ${PLUGINS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLUGINS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLUGINS_MINGW_TRIPLE}-windres)
