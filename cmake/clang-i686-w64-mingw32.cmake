# Cross-compile for 32-bit Windows with Clang instead of GCC: the same
# target, with mingw-w64's headers, import libraries and GNU ld, and the
# C++ library of the posix thread model (GoogleTest needs std::mutex), so
# that the second compiler builds the very same program. Test executables
# run under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw_target.cmake)

# The GCC whose C++ headers and libraries Clang uses: the posix flavour's,
# found through its own compiler so that no version number is typed here.
find_program(PLUGINS_MINGW_GCC ${PLUGINS_MINGW_TRIPLE}-gcc-posix REQUIRED)
execute_process(COMMAND ${PLUGINS_MINGW_GCC} -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(PLUGINS_MINGW_GCC_DIR ${libgcc} DIRECTORY)
set(cxx_headers ${PLUGINS_MINGW_GCC_DIR}/include/c++)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${PLUGINS_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${PLUGINS_MINGW_TRIPLE})
set(CMAKE_RC_COMPILER ${PLUGINS_MINGW_TRIPLE}-windres)
foreach(tool ar ranlib nm objcopy objdump strip)
  string(TOUPPER ${tool} var)
  find_program(CMAKE_${var} ${PLUGINS_MINGW_TRIPLE}-${tool} REQUIRED)
endforeach()

# Left to itself, Clang would take the build machine's /usr/include and its
# C++ headers: the sysroot replaces the first, the GCC's own C++ headers
# (for compiling only) the second.
set(CMAKE_C_FLAGS_INIT "--sysroot=${PLUGINS_MINGW_ROOT}")
set(CMAKE_CXX_FLAGS_INIT "--sysroot=${PLUGINS_MINGW_ROOT}")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${cxx_headers} ${cxx_headers}/${PLUGINS_MINGW_TRIPLE} ${cxx_headers}/backward)
# GNU ld from mingw-w64, and the GCC's libgcc, libstdc++ and start-up
# objects (-B: its crtbegin.o registers the unwind tables that exceptions
# need; mingw-w64's own is empty). Programs take the posix thread library
# inside the driver's group of system libraries, where the static libstdc++
# and libgcc_eh find it.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=bfd -B${PLUGINS_MINGW_GCC_DIR} -L${PLUGINS_MINGW_GCC_DIR}")
endforeach()
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -pthread")

# Links through a filter that drops the one harmless ld message every
# Clang-built program gives with GCC's libstdc++ (the script says which).
set(CMAKE_CXX_LINKER_LAUNCHER sh ${CMAKE_CURRENT_LIST_DIR}/clang_link.sh)
