# The code that ships in the plug-ins: built without exceptions, RTTI or
# guarded statics, so that the static C++ runtime brings in no unwinder, no
# emergency exception pool and no thread library, and nothing in a method
# allocates or locks behind the plug-in's back. Tests and tools keep the
# defaults (GoogleTest needs exceptions).
set(PRODUCT_CXX_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics)
if(PLUGINS_WIN32)
  # Debug information for the copy kept beside the stripped DLL (the code is
  # the same with or without it), and no unwind tables in the DLL: nothing
  # unwinds there, and a debugger finds the frames in the debug copy.
  list(APPEND PRODUCT_CXX_FLAGS -g -fno-asynchronous-unwind-tables)
  # Paths in the debug information and in __FILE__ relative to the checkout,
  # so that the same commit builds the same bytes wherever it is checked out.
  list(APPEND PRODUCT_CXX_FLAGS -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
  # The version resource each DLL carries.
  enable_language(RC)
endif()

# The name the release goes by: the version resource's product name and the
# bundle's file name.
set(PLUGINS_BUNDLE_NAME gelvo-vyr-plugins)

# What product code takes from outside the language: malloc, free and the
# memory functions from msvcrt, the compiler's helpers (CPU detection among
# them) from libgcc. Named on each product library, so that the plug-ins,
# which link no default libraries (PLUGINS_NO_DEFAULT_LIBS), find them after
# every library that needs them; a program gets them from the compiler's
# own libraries, after the C++ library that needs them too.
add_library(product_runtime INTERFACE)
if(PLUGINS_WIN32)
  set(no_default_libs $<BOOL:$<TARGET_PROPERTY:PLUGINS_NO_DEFAULT_LIBS>>)
  target_link_libraries(product_runtime INTERFACE $<${no_default_libs}:msvcrt> $<${no_default_libs}:gcc>)
endif()

# product_code(target...): the product's flags and warnings on each target.
function(product_code)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PRODUCT_CXX_FLAGS}>)
    target_link_libraries(${target} PUBLIC product_runtime)
    project_warnings(${target})
  endforeach()
endfunction()

# plugin_library(target): links a plug-in library. As a 32-bit Windows DLL
# it links no C runtime start-up and no default libraries: its entry is
# PluginDllEntry (frame/entry.cpp), and it takes only product_runtime and
# what its own libraries name (USER32). A reference to the C++ runtime, the
# unwinder or the thread library would fail to link. It also gets a
# version resource that DESCRIPTION describes, and a stripped copy for
# shipping (ship_plugin below).
function(plugin_library target description)
  plugin_link(${target})
  if(PLUGINS_WIN32)
    set(PLUGIN_NAME ${target})
    set(PLUGIN_FILE ${target}.dll)
    set(PLUGIN_DESCRIPTION "${description}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    ship_plugin(${target})
  endif()
endfunction()

# plugin_link(target): how a plug-in library links (plugin_library above),
# without its resource or its shipped copy.
function(plugin_link target)
  set_target_properties(${target} PROPERTIES PREFIX "" PLUGINS_NO_DEFAULT_LIBS ON)
  target_link_libraries(${target} PRIVATE frame_entry)
  if(PLUGINS_WIN32)
    # No runtime relocator runs either: a data import that would need one
    # fails to link. Auto-import goes too: left on beside
    # --disable-runtime-pseudo-reloc, GNU ld folds .rdata into the writable
    # .data, and every constant table (function pointers among them) would
    # be writable after load. No exception handler is registered anywhere,
    # so the DLL says so (NO_SEH); DYNAMIC_BASE and NX_COMPAT are ld's
    # defaults and stay. No time stamp, so that a build is reproducible.
    set(libs_and_entry -nodefaultlibs -Wl,--entry,_PluginDllEntry@12)
    if(PLUGINS_COVERAGE)
      # A coverage build's DLL, never shipped, takes the C runtime
      # (statically) for gcov's code, and an entry that registers and writes
      # its counters (cmake/coverage_dll_entry.cpp). The C runtime's atexit
      # lives in the DLL start-up code left out here; msvcrt's _onexit
      # stands in for it.
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/coverage_dll_entry.cpp)
      set(libs_and_entry -static -Wl,--defsym,_atexit=__onexit -Wl,--entry,_CoverageDllEntry@12)
    endif()
    target_link_options(${target} PRIVATE -nostartfiles ${libs_and_entry}
                        -Wl,--disable-runtime-pseudo-reloc -Wl,--disable-auto-import -Wl,--no-seh
                        -Wl,--no-insert-timestamp)
    # The link map beside it says what the DLL takes from which library;
    # the third-party notice of the release bundle relies on it (tests/release).
    target_link_options(${target} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${target}>/${target}.map)
  else()
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# ship_plugin(target): for the 32-bit Windows DLL, beside the unstripped
# library, a stripped copy for shipping in stripped/ and its debug
# information in debug/NAME.debug, which the stripped copy names in its
# debug link. Both keep their resources read-only (pe_readonly, built from
# pe/ for the build machine).
# objcopy stamps the PE header with the time unless SOURCE_DATE_EPOCH gives
# one; 0 keeps the linker's "no time stamp".
function(ship_plugin target)
  if(NOT PLUGINS_WIN32)
    return()
  endif()
  set(dir $<TARGET_FILE_DIR:${target}>)
  set(debug ${dir}/debug/$<TARGET_FILE_BASE_NAME:${target}>.debug)
  set(readonly ${PLUGINS_PE_READONLY})
  add_dependencies(${target} pe_readonly)
  set(stripped ${dir}/stripped/$<TARGET_FILE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${readonly} $<TARGET_FILE:${target}> .rsrc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/debug ${dir}/stripped
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
            ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug}
            $<TARGET_FILE:${target}> ${stripped}
    COMMAND ${readonly} ${stripped} .rsrc
    VERBATIM)
  install(FILES ${stripped} DESTINATION . COMPONENT plugins)
  install(FILES ${debug} DESTINATION debug COMPONENT plugins)
endfunction()

# The release bundle, for the 32-bit Windows build: the installed plug-ins,
# the Windows runner, the method references (their examples in Windows form,
# cmake/windows_docs.cmake), the bundle's own README.md (a
# user's, not the repository's), CHANGELOG.md, LICENSE and the third-party notice,
# with the SHA256SUMS of them all, in PLUGINS_DIST_DIR/NAME-VERSION-win32.zip
# (cmake/bundle.cmake). tests/release checks a bundle made the same way.
if(PLUGINS_WIN32)
  set(PLUGINS_DIST_DIR ${PROJECT_SOURCE_DIR}/dist CACHE PATH "Where the release bundle is written")
  set(PLUGINS_BUNDLE_FOLDER ${PLUGINS_BUNDLE_NAME}-${PROJECT_VERSION}-win32)
  set(PLUGINS_BUNDLE_COMPONENTS plugins runner docs notes)
  install(CODE "set(PLUGINS_DOCS_SOURCE \"${PROJECT_SOURCE_DIR}/docs\")" COMPONENT docs)
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/windows_docs.cmake COMPONENT docs)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
                ${PROJECT_SOURCE_DIR}/packaging/NOTICE.txt DESTINATION . COMPONENT notes)
  add_custom_target(bundle
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT_DIR=${PLUGINS_DIST_DIR}
            -DNAME=${PLUGINS_BUNDLE_FOLDER} "-DCOMPONENTS=${PLUGINS_BUNDLE_COMPONENTS}"
            -P ${PROJECT_SOURCE_DIR}/cmake/bundle.cmake
    VERBATIM)
  add_dependencies(bundle GelvoPlugIn_001 VyrGraphicsPlugIn_001 plughost)
endif()
