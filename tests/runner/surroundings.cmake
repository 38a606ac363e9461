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
                         unload_crash resizes)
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
  elseif(variant STREQUAL "resizes")
    target_compile_definitions(${target} PRIVATE MISBEHAVE_RESIZES)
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

# A path is that file, whatever characters it holds (under Windows the
# runner reads its command line in UTF-16 and opens every path through the
# wide calls): a library and a file: input named with letters the Windows
# code page lacks are those files, not the look-alikes beside them (O.dll
# is a plug-in without the method, O.txt other bases).
set(look_alikes "d=$(mktemp -d) && cp \"$1\" \"$d/Ω.dll\" && cp \"$1\" \"$d/😀.dll\" && cp \"$2\" \"$d/O.dll\" && printf GATC >\"$d/Ω.txt\" && printf AAAA >\"$d/O.txt\" && shift 2")
add_test(NAME runner.name_library_exact
         COMMAND ${expect} 0 "CTAG"
                 sh -c "${look_alikes} && \"$@\" \"$d/Ω.dll\" call Gelvo_toReverse GATC" sh ${gelvo} $<TARGET_FILE:odd_plugin> ${runner})
add_test(NAME runner.name_emoji_library_and_file_exact
         COMMAND ${expect} 0 "CTAG"
                 sh -c "${look_alikes} && \"$@\" \"$d/😀.dll\" call Gelvo_toReverse \"file:$d/Ω.txt\"" sh ${gelvo} $<TARGET_FILE:odd_plugin> ${runner})
# Integers are ASCII digits: full-width ones are refused, as on every build.
runner_case(integer_full_width_refused 2
            "plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got \\[１２\\]${try_call} .*"
            ${gelvo} call Gelvo_NumberToChar １２)
if(CMAKE_CROSSCOMPILING)
  if(TARGET VyrGraphicsPlugIn_001)
    add_test(NAME runner.name_png_exact
             COMMAND ${expect} 0 ""
                     sh -c "d=$(mktemp -d) && \"$@\" call VyrInvertRect --canvas 8x8 --png \"$d/Ω.png\" 1 1 4 4 && test -s \"$d/Ω.png\" && test ! -e \"$d/O.png\""
                     sh ${runner} $<TARGET_FILE:VyrGraphicsPlugIn_001>)
  endif()
  # A plug-in named like a system DLL is that file or refused, saying why.
  foreach(system version ws2_32 kernel32 msvcrt user32 ntdll winmm)
    add_test(NAME runner.name_system_dll_${system}
             COMMAND ${expect} 2 "plughost: unable to open shared library \\[.*/${system}\\.dll\\]: its file name is that of a system DLL \\(${system}\\.dll\\), which the system loads in its place; rename the file"
                     sh -c "d=$(mktemp -d) && cp \"$1\" \"$d/${system}.dll\" && shift && \"$@\" \"$d/${system}.dll\" call Gelvo_toReverse GATC"
                     sh ${gelvo} ${runner})
  endforeach()
  # The names Windows keeps for devices are refused as files, in any folder
  # and with any extension; NUL reads as empty.
  set(device_file "a name Windows keeps for a device, not a file")
  foreach(device_case "COM1;COM1" "aux;AUX" "sub/con.txt;CON" "LPT9.bin;LPT9")
    list(GET device_case 0 given)
    list(GET device_case 1 device)
    string(MAKE_C_IDENTIFIER "${given}" id)
    runner_case(device_file_${id} 2
                "plughost: argument inSeqNums: file:\\[${given}\\] is the device ${device}, ${device_file}${try_call} .*"
                ${gelvo} call Gelvo_toReverse file:${given})
  endforeach()
  runner_case(device_library 2
              "plughost: unable to open shared library \\[COM2\\.dll\\] \\(it is the device COM2, ${device_file}; this runner loads 32-bit Windows DLLs\\)"
              COM2.dll list)
  runner_case(device_info 2 "plughost: \\[prn\\]: it is the device PRN, ${device_file}" prn info)
  if(TARGET VyrGraphicsPlugIn_001)
    runner_case(device_png 2 "plughost: --png: \\[AUX\\.png\\] is the device AUX, ${device_file}${try_call} .*"
                $<TARGET_FILE:VyrGraphicsPlugIn_001> call VyrInvertRect --canvas 8x8 --png AUX.png 1 1 4 4)
  endif()
  runner_case(device_nul_reads_empty 0 "" ${gelvo} call Gelvo_toReverse file:NUL)
endif()

# The bench's own host: REALBuildString past what memory holds answers null;
# in mode reused a plug-in that shrinks a pooled block with realloc before
# it frees it gets the pool's block back whole.
if(CMAKE_CROSSCOMPILING)
  # The documented largest input, within the 4 GiB a large-address-aware
  # runner has under 64-bit Wine: the whole result, not the fallback.
  runner_case(bench_largest_size 0 "row\tGelvo_toReverse\tacgt\t268435456\twarm(\t[^\t|]*){5}\t268435456\t[^|]*(\\|target[^|]*)*"
              ${gelvo} bench --sizes 256M --kinds acgt --modes warm --methods Gelvo_toReverse --min-time 0 --tsv)
  runner_case(bench_reused_block_resized 0
              "row\tDNASequenceFilter\tacgt\t1024\treused[^|]*\\|row\tDNASequenceFilter\tacgt\t65536\treused[^|]*(\\|target[^|]*)*"
              $<TARGET_FILE:misbehaving_resizes> bench --modes reused --sizes 1K,64K --kinds acgt --min-time 0.02 --tsv
              --methods DNASequenceFilter)
endif()
