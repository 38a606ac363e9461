# Makes the release bundle from an installed build: run as
#   cmake -DBUILD_DIR=... -DOUT_DIR=... -DNAME=... -DCOMPONENTS=a;b -P bundle.cmake
# It installs COMPONENTS of BUILD_DIR into a folder NAME, writes SHA256SUMS
# there (sha256sum -c reads it), and packs the folder as OUT_DIR/NAME.zip.
# Files go in sorted order with a fixed time, so that the same files make
# the same archive.
foreach(var BUILD_DIR OUT_DIR NAME COMPONENTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "bundle.cmake: ${var} not given")
  endif()
endforeach()

set(root ${BUILD_DIR}/bundle)
set(stage ${root}/${NAME})
file(REMOVE_RECURSE ${root})
foreach(component ${COMPONENTS})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --component ${component}
                  OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "bundle.cmake: installing ${component} failed")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(sums "")
foreach(file ${files})
  file(SHA256 ${stage}/${file} hash)
  string(APPEND sums "${hash}  ${file}\n")
endforeach()
file(WRITE ${stage}/SHA256SUMS "${sums}")
list(APPEND files SHA256SUMS)
list(TRANSFORM files PREPEND ${NAME}/)

# A zip entry's time is local time; UTC keeps it the same everywhere.
set(ENV{TZ} UTC)
file(MAKE_DIRECTORY ${OUT_DIR})
set(zip ${OUT_DIR}/${NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "--mtime=1980-01-01 00:00:00 UTC" ${files}
                WORKING_DIRECTORY ${root} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "bundle.cmake: packing ${zip} failed")
endif()
message(STATUS "Bundle: ${zip}")
