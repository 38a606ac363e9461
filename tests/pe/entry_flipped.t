A library whose entry point has bit 7 of its low byte flipped: an entry
that still lies in the code, so no check of the PE reader tells it from the
right one, but one that starts in the middle of a function. The fault it
runs into leaves no stack to report it on (or ends the process at once):
one line all the same.

  $ cp "$VYR" flipped.dll
  $ byte() { od -An -tu1 -j "$1" -N 1 flipped.dll | tr -d ' '; }

AddressOfEntryPoint: 16 bytes into the optional header, which follows the
4-byte signature and the 20-byte file header at e_lfanew (offset 0x3c).

  $ at=$(($(byte 60) + 256 * $(byte 61) + 65536 * $(byte 62) + 16777216 * $(byte 63) + 24 + 16))
  $ printf "\\$(printf %o $(($(byte $at) ^ 128)))" | dd of=flipped.dll bs=1 seek=$at conv=notrunc 2>/dev/null
  $ cmp -l "$VYR" flipped.dll | wc -l
  1
  $ plughost flipped.dll list
  plughost: the library \[flipped\.dll\] (crashed|ended with status [0-9]+) while being loaded, in the loader, for list.* (re)
  [2]
