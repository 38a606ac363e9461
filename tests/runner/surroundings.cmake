# The runner in surroundings that fail it: every write to standard output
# is checked, so a full disk, a closed standard output or a file size limit
# is one line and status 2 from every verb and every --help; a reader that
# goes away ends it as it ends the system's tools (natively SIGPIPE, status
# 141 from the shell; under Windows one line and status 2).
# (included from CMakeLists.txt, which sets runner, gelvo and expect)
set(write_fails "plughost: cannot write standard output: .+")
foreach(words "--help" "LIB list --help" "LIB call --help" "LIB info --help" "LIB bench --help" "LIB list"
              "LIB call Gelvo_toReverse GATC" "LIB call Gelvo_toReverse --help"
              "LIB bench --sizes 1 --methods Gelvo_toReverse --min-time 0")
  string(REPLACE "LIB" "${gelvo}" words_given "${words}")
  separate_arguments(words_given UNIX_COMMAND "${words_given}")
  string(MAKE_C_IDENTIFIER "${words}" id)
  string(REPLACE "LIB" "" id "${id}")
  foreach(where "full;>/dev/full" "closed;>&-")
    list(GET where 0 how)
    list(GET where 1 redirect)
    add_test(NAME runner.write_${how}${id}
             COMMAND ${expect} 2 "${write_fails}" sh -c "\"$@\" ${redirect}" sh ${runner} ${words_given})
  endforeach()
  # (standard error through a pipe, which the size limit does not bound;
  # SIGXFSZ ignored as ./plughost ignores it for Wine)
  add_test(NAME runner.write_size_limit${id}
           COMMAND ${expect} 2 "${write_fails}"
                   bash -c "set -o pipefail; (ulimit -f 0; trap '' XFSZ; exec \"$@\" >\"$(mktemp -d)/out\") 2>&1 | cat >&2"
                   bash ${runner} ${words_given})
endforeach()
if(CMAKE_CROSSCOMPILING)
  set(reader_gone_status 2)
  set(reader_gone "plughost: cannot write standard output: .+")
else()
  set(reader_gone_status 141)
  set(reader_gone "")
endif()
add_test(NAME runner.write_reader_gone
         COMMAND ${expect} ${reader_gone_status} "${reader_gone}"
                 bash -c "set -o pipefail; head -c 3000000 /dev/zero | \"$@\" call Gelvo_toReverse - | head -c 0"
                 bash ${runner} ${gelvo})

# Plug-ins that end the runner's child in every way a plug-in can: each
# end is one line that names the library, where it was and how it ended.
# misbehaving_plugin misbehaves in its methods; the others in their entry,
# while the system loads them (a constructor: DllMain under Windows) or
# while it unloads them, as their names say.
set(misbehaving_variants misbehaving_plugin entry_abort entry_hang entry_exit load_abort load_hang unload_hang
                         unload_crash)
foreach(variant IN LISTS misbehaving_variants)
  set(target ${variant})
  if(NOT variant STREQUAL "misbehaving_plugin")
    set(target misbehaving_${variant})
  endif()
  add_library(${target} SHARED misbehaving_plugin.cpp)
  set_target_properties(${target} PROPERTIES PREFIX "")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -fexceptions)
  target_link_options(${target} PRIVATE ${PLUGINS_STATIC_RUNTIME})
  if(variant MATCHES "^(entry|load|unload)_(.*)$")
    string(TOUPPER "${CMAKE_MATCH_1}" where)
    target_compile_definitions(${target} PRIVATE MISBEHAVE_IN_${where} MISBEHAVE_HOW="${CMAKE_MATCH_2}")
  endif()
endforeach()

# misbehaving_case(NAME PLUGIN STATUS NATIVE_PATTERN WINDOWS_PATTERN ARG...)
function(misbehaving_case name plugin status native windows)
  if(CMAKE_CROSSCOMPILING)
    set(pattern "${windows}")
  else()
    set(pattern "${native}")
  endif()
  add_test(NAME runner.misbehaving_${name} COMMAND ${expect} ${status} "${pattern}" ${runner} $<TARGET_FILE:${plugin}> ${ARGN})
endfunction()
set(plugin_at "plughost: the plug-in \\[[^]]*misbehaving[^]]*\\]")
set(library_at "plughost: the library \\[[^]]*misbehaving[^]]*\\]")
set(timed_out "within the time limit of 1 s \\(--timeout SECONDS sets it; 0 for none\\)")
set(no_finish ", before the runner finished")
set(exited "exited with status")
set(windows_ended "ended with status")
set(windows_exit_detail "${no_finish} \\(ExitProcess, exit, or the system ending it\\)")
misbehaving_case(crash misbehaving_plugin 2
                 "${plugin_at} crashed in CrashNow: signal 0x0+B at 0x[0-9A-F]+"
                 "${plugin_at} crashed in CrashNow: exception 0xC0000005 at 0x[0-9A-F]+" call CrashNow)
misbehaving_case(abort misbehaving_plugin 2
                 "${plugin_at} aborted in AbortNow: signal 6 \\(Aborted\\)"
                 "${plugin_at} aborted in AbortNow: abort\\(\\) was called" call AbortNow)
misbehaving_case(hang misbehaving_plugin 2
                 "${plugin_at} did not finish in HangNow ${timed_out}"
                 "${plugin_at} did not finish in HangNow ${timed_out}" call HangNow --timeout 1)
misbehaving_case(exit_0 misbehaving_plugin 2
                 "${plugin_at} ${exited} 0 in ExitWith${no_finish}"
                 "${plugin_at} ${windows_ended} 0 in ExitWith${windows_exit_detail}" call ExitWith 0)
# 3 was once the status of a child runner whose load came back.
misbehaving_case(exit_3 misbehaving_plugin 2
                 "${plugin_at} ${exited} 3 in ExitWith${no_finish}"
                 "${plugin_at} ${windows_ended} 3 in ExitWith${windows_exit_detail}" call ExitWith 3)
misbehaving_case(exit_2 misbehaving_plugin 2
                 "${plugin_at} ${exited} 2 in ExitWith${no_finish}"
                 "${plugin_at} ${windows_ended} 2 in ExitWith${windows_exit_detail}" call ExitWith 2)
misbehaving_case(crash_filter_removed misbehaving_plugin 2
                 "${plugin_at} was ended by a signal in CrashUnfiltered: signal 11 \\(Segmentation fault\\)"
                 "${plugin_at} crashed in CrashUnfiltered: exception 0xC0000005 at 0x[0-9A-F]+"
                 call CrashUnfiltered)
misbehaving_case(huge_string misbehaving_plugin 0 "\\(null\\)" "\\(null\\)" call HugeString x)
misbehaving_case(registers_from_method misbehaving_plugin 0 "abc" "abc" call Echo abc)
misbehaving_case(entry_abort misbehaving_entry_abort 2
                 "${plugin_at} aborted in its entry REALPluginMain, for list: signal 6 \\(Aborted\\)"
                 "${plugin_at} aborted in its entry REALPluginMain, for list: abort\\(\\) was called" list)
misbehaving_case(entry_exit misbehaving_entry_exit 2
                 "${plugin_at} ${exited} 0 in its entry REALPluginMain, for call CrashNow${no_finish}"
                 "${plugin_at} ${windows_ended} 0 in its entry REALPluginMain, for call CrashNow${windows_exit_detail}"
                 call CrashNow)
misbehaving_case(entry_hang misbehaving_entry_hang 2
                 "${plugin_at} did not finish in its entry REALPluginMain, for bench ${timed_out}"
                 "${plugin_at} did not finish in its entry REALPluginMain, for bench ${timed_out}"
                 bench --timeout 1 --sizes 1)
misbehaving_case(load_abort misbehaving_load_abort 2
                 "${library_at} aborted while being loaded, in the loader, for list: signal 6 \\(Aborted\\)"
                 "${library_at} aborted while being loaded, in the loader, for list: abort\\(\\) was called" list)
misbehaving_case(load_hang misbehaving_load_hang 2
                 "${library_at} did not finish while being loaded, in the loader, for list ${timed_out}"
                 "${library_at} did not finish while being loaded, in the loader, for list ${timed_out}"
                 list --timeout 1)
misbehaving_case(unload_hang misbehaving_unload_hang 2
                 "CrashNow.*\\|${plugin_at} did not finish while being unloaded, after list ${timed_out}"
                 "CrashNow.*\\|${plugin_at} did not finish while being unloaded, after list ${timed_out}"
                 list --timeout 1)
# What a method printed stays printed when the plug-in fails while it is
# unloaded, and the fault is not the method's (under Windows the system's
# loader catches a fault in a DLL's detach itself).
if(CMAKE_CROSSCOMPILING)
  misbehaving_case(unload_crash misbehaving_unload_crash 0 "" "abc" call Echo abc)
else()
  misbehaving_case(unload_crash misbehaving_unload_crash 2
                   "abc\\|${plugin_at} crashed while being unloaded, after call Echo: signal 0x0+B at 0x[0-9A-F]+" ""
                   call Echo abc)
endif()
if(CMAKE_CROSSCOMPILING)
  misbehaving_case(exit_process misbehaving_plugin 2 "" "${plugin_at} ${windows_ended} 0 in ExitProcessWith${windows_exit_detail}"
                   call ExitProcessWith 0)
else()
  # An exception the plug-in lets escape is its fault, not the runner's.
  misbehaving_case(throw misbehaving_plugin 2 "${plugin_at} let a C\\+\\+ exception escape in ThrowNow: boom" "" call ThrowNow)
  misbehaving_case(throw_integer misbehaving_plugin 2
                   "${plugin_at} let a C\\+\\+ exception escape in ThrowInteger: an exception that is no std::exception" ""
                   call ThrowInteger)
  foreach(signal_case "15;Terminated" "14;Alarm clock" "10;User defined signal 1" "9;Killed")
    list(GET signal_case 0 number)
    list(GET signal_case 1 name)
    misbehaving_case(signal_${number} misbehaving_plugin 2
                     "${plugin_at} was ended by a signal in RaiseSignal: signal ${number} \\(${name}\\)" "" call RaiseSignal ${number})
  endforeach()
endif()
