#!/bin/sh
# Runs the examples of documents in the release bundle as a user types them
# at a Windows prompt: in the folder unpacked from the zip, fresh, through
# cmd under Wine, one document after another in the same folder, and
# compares what each prints with what the document shows.
#
# usage: prompt_examples.sh ZIP DOCUMENT... -- WINE...
#
# Each DOCUMENT is a path inside the bundle's folder; WINE... is the command
# that runs a Windows program (cmd, here). An example is a ```console block
# (```console wine too): lines beginning "> " are commands, the lines after
# each, up to the next command or the end of the block, are its output
# (standard output and standard error together). Other blocks are not run.
# A command is typed as it stands, as a batch file's one line, so a "%"
# (which a batch file reads differently) is refused.
#
# Every example in the bundle is in the form typed at a Windows prompt (the
# references are rewritten so when they are installed): a "$ " line, the
# developers' shell form, is a failure.
set -u
. "$(dirname "$0")/../common/compare_output.sh"
zip=$1
shift
documents=
while [ $# -gt 0 ] && [ "$1" != "--" ]; do documents="$documents $1"; shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip") || { echo "cannot unpack $zip" >&2; exit 1; }
folder=$(echo "$work"/unpacked/*)
batch_unix=$work/command.bat
batch=Z:$(echo "$batch_unix" | tr / '\\')

failures=0 examples=0
for document in $documents; do
  awk '
    function close_case() { if (open) print "end"; open = 0 }
    /^```/ { if (fence == "") { fence = substr($0, 4); next } close_case(); fence = ""; next }
    fence != "console" && fence != "console wine" { next }
    substr($0, 1, 2) == "> " { close_case(); print "cmd " NR " " substr($0, 3); open = 1; next }
    substr($0, 1, 2) == "$ " { close_case(); print "unix " NR " " substr($0, 3); next }
    open { print "out " NR " " $0 }
  ' "$folder/$document" >"$work/records"

  while IFS= read -r record; do
    case $record in
      "cmd "*) rest=${record#cmd }; line=${rest%% *}; command=${rest#* }; : >"$work/want" ;;
      "unix "*) rest=${record#unix }
        echo "$document:${rest%% *}: \$ ${rest#* }: not in the form typed at a Windows prompt" >&2
        failures=$((failures + 1)) ;;
      "out "*) rest=${record#out }; printf '%s\n' "${rest#* }" >>"$work/want" ;;
      end)
        examples=$((examples + 1))
        case $command in
          *%*) echo "$document:$line: $command: a % reads differently in a batch file" >&2
               failures=$((failures + 1)); continue ;;
        esac
        printf '@%s\r\n' "$command" >"$batch_unix"
        (cd "$folder" && "$@" cmd /c "$batch" </dev/null >"$work/got" 2>&1)
        compare_output "$document:$line: $command"
        ;;
    esac
  done <"$work/records"
done
echo "$examples examples run from a fresh $(basename "$folder"), $failures failed"
[ "$examples" -gt 0 ] && [ "$failures" -eq 0 ]
