# Makes the release bundle from an installed build: run as
#   cmake -DBUILD_DIR=... -DOUT_DIR=... -DNAME=... -DCOMPONENTS=a;b [-DWORK_DIR=...] -P bundle.cmake
# It installs COMPONENTS of BUILD_DIR into a folder NAME under WORK_DIR
# (BUILD_DIR/bundle by default), writes SHA256SUMS there (sha256sum -c reads
# it), and packs the folder as OUT_DIR/NAME.zip.
# Files go in sorted order with a fixed time and nothing else of the build
# machine's, so that the same files make the same archive.
foreach(var BUILD_DIR OUT_DIR NAME COMPONENTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "bundle.cmake: ${var} not given")
  endif()
endforeach()

if(NOT DEFINED WORK_DIR)
  set(WORK_DIR ${BUILD_DIR}/bundle)
endif()
set(root ${WORK_DIR})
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
file(CHMOD ${stage}/SHA256SUMS PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND files SHA256SUMS)
list(TRANSFORM files PREPEND ${NAME}/)

# Info-ZIP's zip, as cmake -E tar (libarchive) records each file's access
# and change times, which no build can fix. With -X zip records only the
# name, the permissions (which the install step set), the contents and the
# modification time, set here to 1980-01-01, the first a zip entry can hold,
# read in UTC (a zip entry's time is local time).
find_program(ZIP_PROGRAM zip REQUIRED)
set(ENV{TZ} UTC)
execute_process(COMMAND touch -d "1980-01-01 00:00:00" ${files} WORKING_DIRECTORY ${root} RESULT_VARIABLE failed)
file(MAKE_DIRECTORY ${OUT_DIR})
set(zip ${OUT_DIR}/${NAME}.zip)
file(REMOVE ${zip})
if(NOT failed)
  execute_process(COMMAND ${ZIP_PROGRAM} -X -D -q -9 ${zip} ${files} WORKING_DIRECTORY ${root} RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "bundle.cmake: packing ${zip} failed")
endif()
message(STATUS "Bundle: ${zip}")
