#!/bin/sh
# Runs the examples of Markdown documents as a reader types them and
# compares what each prints with what the document shows. The one runner
# for the repository's documents and for the release bundle's.
#
# usage: examples.sh [OPTION...] DOCUMENT...
#
# An example is a ```console block (or ```console wine, one that needs the
# DLLs under Wine): a line beginning "$ " is a command for sh, one beginning
# "> " a command typed at a Windows prompt; the lines after each, up to the
# next command or the end of the block, are its output (standard output and
# standard error together, carriage returns dropped). Other blocks are not
# run. The documents run one after another in one folder, in the order
# given; a command that exits with status 77 is counted as skipped.
#
#   --zip ZIP           the folder is the one folder unpacked, fresh, from
#                       ZIP (a release bundle), and each DOCUMENT is a path
#                       inside it; without --zip, an empty scratch folder
#   --plughost RUNNER GELVO [VYR] --
#                       in that folder ./plughost runs RUNNER (a command,
#                       split at spaces) on the plug-in a command names as
#                       .../GelvoPlugIn_001.* or .../VyrGraphicsPlugIn_001.*,
#                       GELVO or VYR, its output naming the library as the
#                       command does; without VYR the graphics examples are
#                       skipped. Each ```basic block that calls a method
#                       these plug-ins list must be followed by a ```console
#                       block that calls it, so that what it states is shown
#   --prompt WINE       "> " lines are typed at a Windows prompt: each as a
#                       batch file's one line, run by WINE cmd /c (WINE a
#                       command, split at spaces, that runs a Windows
#                       program); a "%" in one is refused (a batch file reads
#                       it differently). Without --prompt a "> " line fails
#   --prompt-only       every example must be typed at a Windows prompt: a
#                       "$ " line (the developers' shell form) is a failure
#   --native            ```console wine blocks are skipped
#
# An example that runs past $EXAMPLE_SECONDS (default 60) is ended and
# fails, so that one that waits or loops is a failure seen at once.
#
# Prints "N examples run, M skipped, F failed" and, for each failure, the
# document, the line and the difference on standard error. Status 0 when
# nothing failed and something ran, 1 otherwise, 2 for a bad command line.
set -u
fail_usage() { echo "examples.sh: $*; see the first lines of $0" >&2; exit 2; }

zip= runner= gelvo= vyr= prompt= prompt_only= native=
while [ $# -gt 0 ]; do
  case $1 in
    --zip) [ $# -ge 2 ] || fail_usage "--zip needs a file"; zip=$2; shift 2 ;;
    --plughost)
      [ $# -ge 4 ] || fail_usage "--plughost needs RUNNER GELVO [VYR] --"
      runner=$2 gelvo=$3; shift 3
      if [ "$1" != "--" ]; then vyr=$1; shift; fi
      [ "${1:-}" = "--" ] || fail_usage "--plughost RUNNER GELVO [VYR] ends with --"
      shift ;;
    --prompt) [ $# -ge 2 ] || fail_usage "--prompt needs a command"; prompt=$2; shift 2 ;;
    --prompt-only) prompt_only=1; shift ;;
    --native) native=1; shift ;;
    --) shift; break ;;
    -*) fail_usage "unknown option [$1]" ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || fail_usage "no document given"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$zip" ]; then
  mkdir "$work/unpacked"
  (cd "$work/unpacked" && unzip -q "$zip") || { echo "examples.sh: cannot unpack $zip" >&2; exit 1; }
  folder=$(echo "$work"/unpacked/*)
  [ -d "$folder" ] || { echo "examples.sh: $zip holds no one folder" >&2; exit 1; }
else
  folder=$work/folder
  mkdir -p "$folder/out"
fi
: >"$work/declarations"
if [ -n "$runner" ]; then
  cat >"$folder/plughost" <<SCRIPT
#!/bin/sh
given=\$1 library=\$1; shift
case \$library in
  */GelvoPlugIn_001.*) library='$gelvo' ;;
  */VyrGraphicsPlugIn_001.*) [ -n '$vyr' ] || exit 77; library='$vyr' ;;
esac
# Messages name the library as the example gives it.
status=\$(mktemp)
{ $runner "\$library" "\$@" 2>&1; echo \$? >"\$status"; } | sed "s|\$library|\$given|g"
code=\$(cat "\$status"); rm -f "\$status"; exit "\$code"
SCRIPT
  chmod +x "$folder/plughost"
  for library in "$gelvo" $vyr; do
    $runner "$library" list >>"$work/declarations" || exit 1
  done
fi
batch_unix=$work/command.bat
batch=Z:$(echo "$batch_unix" | tr / '\\')

# compare PLACE: what the command printed ($work/got) against what the
# document shows ($work/want).
compare() {
  tr -d '\r' <"$work/got" >"$work/got.lf"
  if ! cmp -s "$work/want" "$work/got.lf"; then
    echo "$1" >&2
    diff "$work/want" "$work/got.lf" | sed 's/^/    /' >&2
    failures=$((failures + 1))
  fi
}

failures=0 examples=0 skipped=0
limit=${EXAMPLE_SECONDS:-60}
for document in "$@"; do
  [ -n "$zip" ] && path=$folder/$document || path=$document
  [ -f "$path" ] || { echo "examples.sh: no document [$document]" >&2; failures=$((failures + 1)); continue; }
  name=$(basename "$document")
  # One record per example: "sh LINE COMMAND" or "prompt LINE COMMAND", its
  # output as "out LINE TEXT", "end"; "skip LINE" for an example not run
  # here, "unix LINE TEXT" for a shell line where none may be; "basic N
  # METHOD" / "console N METHOD" for the calls.
  awk -v native="$native" -v prompt_only="$prompt_only" '
    function close_case() { if (open) print "end"; open = 0 }
    /^```/ {
      if (fence == "") {
        fence = substr($0, 4); basic += (fence == "basic"); blocks++
        if (fence == "console" && lastBasic == blocks - 1) pairedWith = basic; else pairedWith = 0
        if (fence == "basic") lastBasic = blocks
        next
      }
      close_case(); fence = ""; next
    }
    fence == "basic" {
      line = $0; sub(/'"'"'.*/, "", line)
      while (match(line, /[A-Za-z_][A-Za-z0-9_]*\(/)) {
        print "basic " basic " " substr(line, RSTART, RLENGTH - 1); line = substr(line, RSTART + RLENGTH)
      }
      next
    }
    fence == "console" || fence == "console wine" {
      kind = ""
      if (substr($0, 1, 2) == "> ") { kind = "prompt"; command = substr($0, 3) }
      else if (substr($0, 1, 2) == "$ ") {
        if (prompt_only) { close_case(); print "unix " NR " " $0; next }
        kind = "sh"; command = substr($0, 3)
      }
      if (kind != "") {
        close_case()
        if (pairedWith && match($0, / call [A-Za-z_.0-9]+/)) {
          called = substr($0, RSTART + 6, RLENGTH - 6); sub(/.*\./, "", called)
          print "console " pairedWith " " called
        }
        if (fence == "console wine" && native) { print "skip " NR; next }
        print kind " " NR " " command; open = 1
      } else if (open) print "out " NR " " $0
    }
  ' "$path" >"$work/records"

  # The methods a BASIC example calls: those the plug-ins register, each
  # called in its console block.
  while read -r kind block method; do
    [ "$kind" = basic ] || continue
    grep -q "$method(" "$work/declarations" || continue
    if ! grep -qx "console $block $method" "$work/records"; then
      echo "$name: BASIC example $block calls $method, which the console block after it does not call" >&2
      failures=$((failures + 1))
    fi
  done <"$work/records"

  : >"$work/want"
  while IFS= read -r record; do
    case $record in
      "sh "* | "prompt "*)
        kind=${record%% *} rest=${record#* }; line=${rest%% *}; command=${rest#* }; : >"$work/want" ;;
      "out "*) rest=${record#out }; printf '%s\n' "${rest#* }" >>"$work/want" ;;
      "skip "*) skipped=$((skipped + 1)) ;;
      "unix "*) rest=${record#unix }
        echo "$name:${rest%% *}: ${rest#* }: not in the form typed at a Windows prompt" >&2
        failures=$((failures + 1)) ;;
      end)
        if [ "$kind" = sh ]; then
          (cd "$folder" && timeout -k 5 "$limit" sh -c "$command" </dev/null >"$work/got" 2>&1)
          status=$?
        elif [ -z "$prompt" ]; then
          echo "$name:$line: $command: a Windows prompt line, and no --prompt given" >&2
          failures=$((failures + 1)); continue
        else
          case $command in
            *%*) echo "$name:$line: $command: a % reads differently in a batch file" >&2
                 failures=$((failures + 1)); continue ;;
          esac
          printf '@%s\r\n' "$command" >"$batch_unix"
          (cd "$folder" && timeout -k 5 "$limit" $prompt cmd /c "$batch" </dev/null >"$work/got" 2>&1)
          status=$?
        fi
        if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
          echo "$name:$line: $command: ran past the time limit of $limit s and was ended" >&2
          failures=$((failures + 1)); examples=$((examples + 1)); continue
        fi
        if [ "$status" -eq 77 ]; then skipped=$((skipped + 1)); continue; fi
        examples=$((examples + 1))
        compare "$name:$line: $command"
        ;;
    esac
  done <"$work/records"
done
echo "$examples examples run, $skipped skipped, $failures failed"
[ "$examples" -gt 0 ] && [ "$failures" -eq 0 ]
