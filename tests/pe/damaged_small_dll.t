plughost on damaged and crafted copies of a small sound DLL, made by
make_damaged: every refusal is one line, "plughost: [PATH]: " and what is
wrong, status 2, and info and list refuse a damaged file in the same words;
a sound DLL this runner does not load is described as what it is.

  $ target-run "$MAKE_DAMAGED" --small .
  $ cut -f 1,2 cases.txt | tr '\t' ' '
  cut_at_2 refused
  cut_at_63 refused
  cut_at_64 refused
  cut_at_67 refused
  cut_at_87 refused
  cut_at_88 refused
  cut_at_311 refused
  cut_at_351 refused
  cut_at_471 refused
  cut_at_511 refused
  cut_at_1023 refused
  cut_at_1535 refused
  cut_at_2047 refused
  cut_at_2559 refused
  pe_offset_near_4g refused
  import_table_near_4g refused
  export_names_near_4g refused
  section_data_near_4g refused
  import_name_near_4g refused
  entry_moved_out refused
  entry_in_data refused
  sections_65535_cut refused
  sections_65535 refused
  sections_overlap refused
  optional_header_short refused
  relocation_block_empty refused
  relocation_outside refused
  resource_loop refused
  imports_share_one_list refused
  machine_amd64 unloadable
  machine_other unloadable
  not_a_dll unloadable
  sections_65535_sound sound

Cut short at each boundary of the headers and one byte before the end of
each section's data; then offsets near 4 GiB and damaged tables.

  $ plughost cut_at_2.dll info
  plughost: [cut_at_2.dll]: truncated PE file: the file ends inside its MZ header (2 bytes)
  [2]
  $ plughost cut_at_2.dll list
  plughost: [cut_at_2.dll]: truncated PE file: the file ends inside its MZ header (2 bytes)
  [2]
  $ plughost cut_at_63.dll info
  plughost: [cut_at_63.dll]: truncated PE file: the file ends inside its MZ header (63 bytes)
  [2]
  $ plughost cut_at_63.dll list
  plughost: [cut_at_63.dll]: truncated PE file: the file ends inside its MZ header (63 bytes)
  [2]
  $ plughost cut_at_64.dll info
  plughost: [cut_at_64.dll]: truncated PE file: its PE header at byte 64 lies past the end of the file (64 bytes)
  [2]
  $ plughost cut_at_64.dll list
  plughost: [cut_at_64.dll]: truncated PE file: its PE header at byte 64 lies past the end of the file (64 bytes)
  [2]
  $ plughost cut_at_67.dll info
  plughost: [cut_at_67.dll]: truncated PE file: its PE header at byte 64 lies past the end of the file (67 bytes)
  [2]
  $ plughost cut_at_67.dll list
  plughost: [cut_at_67.dll]: truncated PE file: its PE header at byte 64 lies past the end of the file (67 bytes)
  [2]
  $ plughost cut_at_87.dll info
  plughost: [cut_at_87.dll]: truncated PE file: its PE header at byte 64 lies past the end of the file (87 bytes)
  [2]
  $ plughost cut_at_87.dll list
  plughost: [cut_at_87.dll]: truncated PE file: its PE header at byte 64 lies past the end of the file (87 bytes)
  [2]
  $ plughost cut_at_88.dll info
  plughost: [cut_at_88.dll]: truncated DLL: its optional header runs past the end of the file (88 bytes)
  [2]
  $ plughost cut_at_88.dll list
  plughost: [cut_at_88.dll]: truncated DLL: its optional header runs past the end of the file (88 bytes)
  [2]
  $ plughost cut_at_311.dll info
  plughost: [cut_at_311.dll]: truncated DLL: its optional header runs past the end of the file (311 bytes)
  [2]
  $ plughost cut_at_311.dll list
  plughost: [cut_at_311.dll]: truncated DLL: its optional header runs past the end of the file (311 bytes)
  [2]
  $ plughost cut_at_351.dll info
  plughost: [cut_at_351.dll]: truncated DLL: its section table (4 sections) runs past the end of the file (351 bytes)
  [2]
  $ plughost cut_at_351.dll list
  plughost: [cut_at_351.dll]: truncated DLL: its section table (4 sections) runs past the end of the file (351 bytes)
  [2]
  $ plughost cut_at_471.dll info
  plughost: [cut_at_471.dll]: truncated DLL: its section table (4 sections) runs past the end of the file (471 bytes)
  [2]
  $ plughost cut_at_471.dll list
  plughost: [cut_at_471.dll]: truncated DLL: its section table (4 sections) runs past the end of the file (471 bytes)
  [2]
  $ plughost cut_at_511.dll info
  plughost: [cut_at_511.dll]: truncated DLL: its headers (512 bytes) run past the end of the file (511 bytes)
  [2]
  $ plughost cut_at_511.dll list
  plughost: [cut_at_511.dll]: truncated DLL: its headers (512 bytes) run past the end of the file (511 bytes)
  [2]
  $ plughost cut_at_1023.dll info
  plughost: [cut_at_1023.dll]: truncated DLL: section 1 [.text]'s data (bytes 512 to 1024) runs past the end of the file (1023 bytes)
  [2]
  $ plughost cut_at_1023.dll list
  plughost: [cut_at_1023.dll]: truncated DLL: section 1 [.text]'s data (bytes 512 to 1024) runs past the end of the file (1023 bytes)
  [2]
  $ plughost cut_at_1535.dll info
  plughost: [cut_at_1535.dll]: truncated DLL: section 2 [.rdata]'s data (bytes 1024 to 1536) runs past the end of the file (1535 bytes)
  [2]
  $ plughost cut_at_1535.dll list
  plughost: [cut_at_1535.dll]: truncated DLL: section 2 [.rdata]'s data (bytes 1024 to 1536) runs past the end of the file (1535 bytes)
  [2]
  $ plughost cut_at_2047.dll info
  plughost: [cut_at_2047.dll]: truncated DLL: section 3 [.rsrc]'s data (bytes 1536 to 2048) runs past the end of the file (2047 bytes)
  [2]
  $ plughost cut_at_2047.dll list
  plughost: [cut_at_2047.dll]: truncated DLL: section 3 [.rsrc]'s data (bytes 1536 to 2048) runs past the end of the file (2047 bytes)
  [2]
  $ plughost cut_at_2559.dll info
  plughost: [cut_at_2559.dll]: truncated DLL: section 4 [.reloc]'s data (bytes 2048 to 2560) runs past the end of the file (2559 bytes)
  [2]
  $ plughost cut_at_2559.dll list
  plughost: [cut_at_2559.dll]: truncated DLL: section 4 [.reloc]'s data (bytes 2048 to 2560) runs past the end of the file (2559 bytes)
  [2]
  $ plughost pe_offset_near_4g.dll info
  plughost: [pe_offset_near_4g.dll]: truncated PE file: its PE header at byte 4294967280 lies past the end of the file (2560 bytes)
  [2]
  $ plughost pe_offset_near_4g.dll list
  plughost: [pe_offset_near_4g.dll]: truncated PE file: its PE header at byte 4294967280 lies past the end of the file (2560 bytes)
  [2]
  $ plughost import_table_near_4g.dll info
  plughost: [import_table_near_4g.dll]: damaged DLL: its import table (0xfffffff0, 40 bytes) lies outside its image
  [2]
  $ plughost import_table_near_4g.dll list
  plughost: [import_table_near_4g.dll]: damaged DLL: its import table (0xfffffff0, 40 bytes) lies outside its image
  [2]
  $ plughost export_names_near_4g.dll info
  plughost: [export_names_near_4g.dll]: damaged DLL: its export name table (1 names) lies outside its data
  [2]
  $ plughost export_names_near_4g.dll list
  plughost: [export_names_near_4g.dll]: damaged DLL: its export name table (1 names) lies outside its data
  [2]
  $ plughost section_data_near_4g.dll info
  plughost: [section_data_near_4g.dll]: truncated DLL: section 1 [.text]'s data (bytes 4294966784 to 4294967296) runs past the end of the file (2560 bytes)
  [2]
  $ plughost section_data_near_4g.dll list
  plughost: [section_data_near_4g.dll]: truncated DLL: section 1 [.text]'s data (bytes 4294966784 to 4294967296) runs past the end of the file (2560 bytes)
  [2]
  $ plughost import_name_near_4g.dll info
  plughost: [import_name_near_4g.dll]: damaged DLL: its import 1 (msvcrt.dll) names a function outside its data
  [2]
  $ plughost import_name_near_4g.dll list
  plughost: [import_name_near_4g.dll]: damaged DLL: its import 1 (msvcrt.dll) names a function outside its data
  [2]
  $ plughost entry_moved_out.dll info
  plughost: [entry_moved_out.dll]: damaged DLL: its entry point 0x1001000 lies outside its code
  [2]
  $ plughost entry_moved_out.dll list
  plughost: [entry_moved_out.dll]: damaged DLL: its entry point 0x1001000 lies outside its code
  [2]
  $ plughost entry_in_data.dll info
  plughost: [entry_in_data.dll]: damaged DLL: its entry point 0x2000 lies outside its code
  [2]
  $ plughost entry_in_data.dll list
  plughost: [entry_in_data.dll]: damaged DLL: its entry point 0x2000 lies outside its code
  [2]
  $ plughost sections_65535_cut.dll info
  plughost: [sections_65535_cut.dll]: truncated DLL: its section table (65535 sections) runs past the end of the file (2560 bytes)
  [2]
  $ plughost sections_65535_cut.dll list
  plughost: [sections_65535_cut.dll]: truncated DLL: its section table (65535 sections) runs past the end of the file (2560 bytes)
  [2]
  $ plughost sections_65535.dll info
  plughost: [sections_65535.dll]: damaged DLL: its section table ends past its headers (512 bytes)
  [2]
  $ plughost sections_65535.dll list
  plughost: [sections_65535.dll]: damaged DLL: its section table ends past its headers (512 bytes)
  [2]
  $ plughost sections_overlap.dll info
  plughost: [sections_overlap.dll]: damaged DLL: section 2 [.rdata] at 0x1000 overlaps the headers or the section before it
  [2]
  $ plughost sections_overlap.dll list
  plughost: [sections_overlap.dll]: damaged DLL: section 2 [.rdata] at 0x1000 overlaps the headers or the section before it
  [2]
  $ plughost optional_header_short.dll info
  plughost: [optional_header_short.dll]: damaged DLL: its optional header is too short (64 bytes)
  [2]
  $ plughost optional_header_short.dll list
  plughost: [optional_header_short.dll]: damaged DLL: its optional header is too short (64 bytes)
  [2]
  $ plughost relocation_block_empty.dll info
  plughost: [relocation_block_empty.dll]: damaged DLL: its relocation block at 0x4000 declares 0 bytes
  [2]
  $ plughost relocation_block_empty.dll list
  plughost: [relocation_block_empty.dll]: damaged DLL: its relocation block at 0x4000 declares 0 bytes
  [2]
  $ plughost relocation_outside.dll info
  plughost: [relocation_outside.dll]: damaged DLL: its relocation block at 0x4000 patches 0x7ffff010, outside its image
  [2]
  $ plughost relocation_outside.dll list
  plughost: [relocation_outside.dll]: damaged DLL: its relocation block at 0x4000 patches 0x7ffff010, outside its image
  [2]
  $ plughost resource_loop.dll info
  plughost: [resource_loop.dll]: damaged DLL: its resource tree is deeper than type, name and language
  [2]
  $ plughost resource_loop.dll list
  plughost: [resource_loop.dll]: damaged DLL: its resource tree is deeper than type, name and language
  [2]
  $ plughost imports_share_one_list.dll info
  plughost: [imports_share_one_list.dll]: damaged DLL: its import lists share their entries
  [2]
  $ plughost imports_share_one_list.dll list
  plughost: [imports_share_one_list.dll]: damaged DLL: its import lists share their entries
  [2]
  $ plughost machine_amd64.dll info >/dev/null
  $ plughost machine_amd64.dll list
  plughost: unable to open shared library [machine_amd64.dll] (it is a 64-bit Windows DLL; this runner loads *) (glob)
  [2]
  $ plughost machine_other.dll info >/dev/null
  $ plughost machine_other.dll list
  plughost: unable to open shared library [machine_other.dll] (it is a Windows DLL for machine 0x1234; this runner loads *) (glob)
  [2]
  $ plughost not_a_dll.dll info >/dev/null
  $ plughost not_a_dll.dll list
  plughost: unable to open shared library [not_a_dll.dll] (it is a 32-bit Windows program; this runner loads *) (glob)
  [2]

A sound DLL of 65,535 sections is read as sound.

  $ plughost sections_65535_sound.dll info >/dev/null

Not regular files: described as what they are, never opened.

  $ mkdir folder.dll && mkfifo fifo.dll
  $ plughost folder.dll info
  plughost: [folder.dll]: it is a directory, not a library
  [2]
  $ plughost folder.dll list
  plughost: unable to open shared library [folder.dll] (it is a directory; this runner loads *) (glob)
  [2]
  $ plughost fifo.dll info
  plughost: [fifo.dll]: it is a FIFO, not a library
  [2]
  $ plughost fifo.dll list
  plughost: unable to open shared library [fifo.dll] (it is a FIFO; this runner loads *) (glob)
  [2]
  $ plughost /dev/null info
  plughost: [/dev/null]: it is a device, not a library
  [2]

A DLL padded to 600 MiB is described, its SHA-256 that of the whole file,
without being read whole.

  $ plughost padded.dll info >padded.txt
  $ grep size padded.txt
    size     629145600 bytes
  $ grep -c "sha256   $(sha256sum padded.dll | cut -d ' ' -f 1)" padded.txt
  1
