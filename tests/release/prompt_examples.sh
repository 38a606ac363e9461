#!/bin/sh
# Runs the examples of a document in the release bundle as a user types them
# at a Windows prompt: in the folder unpacked from the zip, fresh, through
# cmd under Wine, and compares what each prints with what the document
# shows.
#
# usage: prompt_examples.sh ZIP DOCUMENT WINE...
#
# DOCUMENT is a path inside the bundle's folder; WINE... is the command that
# runs a Windows program (cmd, here). An example is a ```console
# block: lines beginning "> " are commands, the lines after each, up to the
# next command or the end of the block, are its output (standard output and
# standard error together). Other blocks are not run. Each command is typed
# as it stands, as a batch file's one line, so a "%" (which a batch file
# reads differently) is refused.
set -u
zip=$1 document=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip") || { echo "cannot unpack $zip" >&2; exit 1; }
folder=$(echo "$work"/unpacked/*)
batch_unix=$work/command.bat
batch=Z:$(echo "$batch_unix" | tr / '\\')

awk '
  /^```/ { if (fence == "") { fence = substr($0, 4); next } if (open) print "end"; open = 0; fence = ""; next }
  fence == "console" && substr($0, 1, 2) == "> " { if (open) print "end"; print "run " NR " " substr($0, 3); open = 1; next }
  fence == "console" && open { print "out " NR " " $0 }
' "$folder/$document" >"$work/records"

failures=0 examples=0
while IFS= read -r record; do
  case $record in
    "run "*) rest=${record#run }; line=${rest%% *}; command=${rest#* }; : >"$work/want" ;;
    "out "*) rest=${record#out }; printf '%s\n' "${rest#* }" >>"$work/want" ;;
    end)
      examples=$((examples + 1))
      case $command in
        *%*) echo "$document:$line: $command: a % reads differently in a batch file" >&2
             failures=$((failures + 1)); continue ;;
      esac
      printf '@%s\r\n' "$command" >"$batch_unix"
      (cd "$folder" && "$@" cmd /c "$batch" </dev/null >"$work/got" 2>&1)
      tr -d '\r' <"$work/got" >"$work/got.lf"
      if ! cmp -s "$work/want" "$work/got.lf"; then
        echo "$document:$line: $command" >&2
        diff "$work/want" "$work/got.lf" | sed 's/^/    /' >&2
        failures=$((failures + 1))
      fi
      ;;
  esac
done <"$work/records"
echo "$examples examples run from a fresh $(basename "$folder"), $failures failed"
[ "$examples" -gt 0 ] && [ "$failures" -eq 0 ]
