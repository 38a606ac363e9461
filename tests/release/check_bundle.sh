#!/bin/sh
# The release bundle, unpacked into a fresh folder as a user unpacks it:
# - the zip holds one folder, and in it exactly the files that the section
#   "What is in this folder" of its README.md names (each name in `...`);
# - SHA256SUMS names every other file, and every hash in it holds;
# - each method in the references in docs/ has its Fallback line;
# - no DLL or program carries a link time stamp or a path of the checkout
#   (tools/check-reproducible compares whole builds byte for byte).
#
# usage: check_bundle.sh ZIP SOURCE_DIR
set -u
zip=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip") || { echo "cannot unpack $zip" >&2; exit 1; }
top=$(ls -A "$work/unpacked")
if [ "$(echo "$top" | wc -l)" -ne 1 ] || [ ! -d "$work/unpacked/$top" ]; then
  echo "the zip should hold one folder, holds: $top" >&2
  exit 1
fi
cd "$work/unpacked/$top" || exit 1

find . -type f | sed 's|^\./||' | LC_ALL=C sort >"$work/listing"
awk '/^## / { listed = ($0 == "## What is in this folder") } listed' README.md |
  grep -o '`[^`]*`' | tr -d '`' | LC_ALL=C sort >"$work/listed"
[ -s "$work/listed" ] || fail "README.md: no file names under \"## What is in this folder\""
if ! cmp -s "$work/listed" "$work/listing"; then
  fail "the files in the zip (>) are not those its README.md lists (<):"
  diff "$work/listed" "$work/listing" | grep '^[<>]' | sed 's/^/    /' >&2
fi

sed 's/^[0-9a-f]\{64\}  //' SHA256SUMS | LC_ALL=C sort >"$work/summed"
grep -vx SHA256SUMS "$work/listing" >"$work/others"
if ! cmp -s "$work/summed" "$work/others"; then
  fail "SHA256SUMS (<) does not name every other file (>):"
  diff "$work/summed" "$work/others" | grep '^[<>]' | sed 's/^/    /' >&2
fi
sha256sum --quiet -c SHA256SUMS >&2 || fail "sha256sum -c SHA256SUMS fails"

# Each method of the references (a "### " section whose first fenced line
# is a declaration) says what it falls back to.
for reference in docs/*.md; do
  awk -v doc="$reference" '
    function check() { if (method != "" && !fallback) print doc ": " method " has no Fallback line" }
    /^#/ { check(); method = ""; fallback = 0; heading = ($0 ~ /^### /) ? $2 : ""; next }
    /^```/ { fenced = !fenced; if (fenced) first = 1; next }
    fenced && first { if (heading != "" && $0 ~ /^[A-Za-z_][A-Za-z0-9_]*\(/) method = heading; first = 0 }
    !fenced && /Fallback:/ { fallback = 1 }
    END { check() }
  ' "$reference" >>"$work/unfallen"
done
if [ -s "$work/unfallen" ]; then
  fail "$(cat "$work/unfallen")"
fi

# The PE header's time stamp: 4 bytes, 8 past the offset held at 0x3C.
for file in $(grep -E '\.(dll|exe)$' "$work/listing"); do
  pe=$(od -An -tu4 -j60 -N4 "$file" | tr -d ' ')
  stamp=$(od -An -tu4 -j$((pe + 8)) -N4 "$file" | tr -d ' ')
  [ "$stamp" = 0 ] || fail "$file: linked with a time stamp ($stamp)"
done
for file in $(cat "$work/listing"); do
  ! grep -qF "$source" "$file" || fail "$file: holds the path of the checkout, $source"
done

[ "$failures" -eq 0 ] && echo "$(wc -l <"$work/listing") files, as listed and summed"
[ "$failures" -eq 0 ]
