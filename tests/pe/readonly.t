pe_readonly FILE SECTION clears the write flag of one section of a PE file
in place, the rest of the file kept but its checksum (at 0x98); a file it
cannot read or a section the file lacks is one line naming the file, status
2. Here on the small sound
DLL (the first 2,560 bytes of make_damaged's padded copy) with its .rsrc
marked writable: the flags' top byte, at 0x1af, goes from 0xc0 to 0x40.

  $ target-run "$MAKE_DAMAGED" --small .
  $ head -c 2560 padded.dll >small.dll
  $ printf '\300' | dd of=small.dll bs=1 seek=431 conv=notrunc status=none
  $ cp small.dll writable.dll
  $ checked pe_readonly "$PE_READONLY" small.dll .rsrc
  $ od -An -tx1 -j 431 -N 1 small.dll
   40
  $ cmp -l writable.dll small.dll | awk '$1 < 153 || $1 > 156 { print $1, $2, $3 }'
  432 300 100
  $ checked pe_readonly "$PE_READONLY" missing.dll .rsrc
  pe_readonly: missing.dll: no such file
  [2]
  $ checked pe_readonly "$PE_READONLY" small.dll .nosuch
  pe_readonly: small.dll: no section .nosuch
  [2]
  $ checked pe_readonly "$PE_READONLY" small.dll
  pe_readonly: usage: pe_readonly FILE SECTION
  [2]
