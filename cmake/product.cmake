# The code that ships in the plug-ins: built without exceptions, RTTI or
# guarded statics, so that the static C++ runtime brings in no unwinder, no
# emergency exception pool and no thread library, and nothing in a method
# allocates or locks behind the plug-in's back. Tests and tools keep the
# defaults (GoogleTest needs exceptions).
set(PRODUCT_CXX_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics)

# product_code(target...): the product's flags and warnings on each target.
function(product_code)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PRODUCT_CXX_FLAGS}>)
    project_warnings(${target})
  endforeach()
endfunction()

# ship_plugin(target): for the 32-bit Windows DLL, beside the unstripped
# library, a stripped copy for shipping in stripped/ and its debug
# information in debug/NAME.debug, which the stripped copy names in its
# debug link.
function(ship_plugin target)
  if(NOT PLUGINS_WIN32)
    return()
  endif()
  set(dir $<TARGET_FILE_DIR:${target}>)
  set(debug ${dir}/debug/$<TARGET_FILE_BASE_NAME:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/debug ${dir}/stripped
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug}
            $<TARGET_FILE:${target}> ${dir}/stripped/$<TARGET_FILE_NAME:${target}>
    VERBATIM)
endfunction()
