#!/bin/sh
# Runs every example of the given documents and compares what it prints
# with what the document says it prints.
#
# usage: examples.sh wine|native RUNNER GELVO [VYR] -- DOCUMENT...
#
# An example is a ```console block: lines beginning "$ " are commands, the
# lines after each, up to the next command or the end of the block, are its
# output (standard output and standard error together). A ```console wine
# block runs only on the DLLs under Wine. Commands run in a scratch folder
# laid out as the project is, where ./plughost runs RUNNER on GELVO or VYR
# (its output naming the library as the example does), and out/ is empty;
# natively the graphics examples are skipped.
#
# A ```basic block cannot run without the host; each method it calls must be
# called in the ```console block that follows it, so that what it states is
# checked there.
set -u
. "$(dirname "$0")/../common/compare_output.sh"
mode=$1 runner=$2 gelvo=$3
shift 3
vyr=
if [ "$1" != "--" ]; then vyr=$1; shift; fi
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out"
cat >"$work/plughost" <<SCRIPT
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
chmod +x "$work/plughost"
for library in "$gelvo" $vyr; do
  $runner "$library" list >>"$work/declarations" || exit 1
done

failures=0 examples=0 skipped=0
for document in "$@"; do
  name=$(basename "$document")
  # One record per example: "run LINE COMMAND", its output as "out LINE TEXT",
  # "end"; and "basic N METHOD" / "console N METHOD" for the calls.
  awk -v mode="$mode" '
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
      if (substr($0, 1, 2) == "$ ") {
        close_case()
        if (pairedWith && match($0, / call [A-Za-z_.0-9]+/)) {
          called = substr($0, RSTART + 6, RLENGTH - 6); sub(/.*\./, "", called)
          print "console " pairedWith " " called
        }
        if (fence == "console wine" && mode != "wine") { print "skip " NR; next }
        print "run " NR " " substr($0, 3); open = 1
      } else if (open) print "out " NR " " $0
    }
  ' "$document" >"$work/records"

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

  command= line= : >"$work/want"
  while IFS= read -r record; do
    case $record in
      "run "*) rest=${record#run }; line=${rest%% *}; command=${rest#* }; : >"$work/want" ;;
      "out "*) rest=${record#out }; printf '%s\n' "${rest#* }" >>"$work/want" ;;
      "skip "*) skipped=$((skipped + 1)) ;;
      end)
        (cd "$work" && sh -c "$command" </dev/null >"$work/got" 2>&1)
        status=$?
        if [ "$status" -eq 77 ]; then skipped=$((skipped + 1)); continue; fi
        examples=$((examples + 1))
        compare_output "$name:$line: $command"
        ;;
    esac
  done <"$work/records"
done
echo "$examples examples run, $skipped skipped, $failures failed"
[ "$failures" -eq 0 ]
