# Installs the method references (PLUGINS_DOCS_SOURCE/*.md) into docs/ of
# the install prefix with their examples in the form typed at a Windows
# prompt in the release folder (windows_examples.awk beside this file), so
# that dist/win32/ and the release bundle hold the same text. Run by the
# install step of the docs component; a reference whose examples have no
# Windows form stops the install.
if(NOT DEFINED PLUGINS_DOCS_SOURCE)
  message(FATAL_ERROR "windows_docs.cmake: PLUGINS_DOCS_SOURCE not given")
endif()
find_program(AWK_PROGRAM awk REQUIRED)
# A relative prefix (cmake --install DIR --prefix dist/win32) is taken from
# the current folder, as for the other files installed.
get_filename_component(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/docs" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
file(MAKE_DIRECTORY "${destination}")
file(GLOB references RELATIVE "${PLUGINS_DOCS_SOURCE}" "${PLUGINS_DOCS_SOURCE}/*.md")
list(SORT references)
foreach(reference ${references})
  message(STATUS "Installing: ${destination}/${reference} (Windows examples)")
  execute_process(COMMAND ${AWK_PROGRAM} -f ${CMAKE_CURRENT_LIST_DIR}/windows_examples.awk ${reference}
                  WORKING_DIRECTORY "${PLUGINS_DOCS_SOURCE}" OUTPUT_FILE "${destination}/${reference}"
                  RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE "${destination}/${reference}")
    message(FATAL_ERROR "windows_docs.cmake: ${reference} has an example with no Windows form")
  endif()
  file(CHMOD "${destination}/${reference}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
