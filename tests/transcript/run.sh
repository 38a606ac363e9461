#!/bin/sh
# Runs one transcript file: a shell session as a maintainer reads it, each
# command after "  $ " with the output it must print below it, run by cram
# (Debian's python3-cram) in a fresh folder of its own.
#
# usage: run.sh TRANSCRIPT [NAME=VALUE...] -- RUNNER...
#
# RUNNER... is the command that runs plughost (its emulator first, under
# Wine). Each NAME=VALUE is exported to the transcript, as are SOURCE (the
# project's folder), HERE (the transcript's folder) and PLATFORM. In the
# transcript:
#
#   plughost ARG...       RUNNER with ARG...; its standard output as it
#                         comes, its standard error after the run
#   tool PATH ARG...      the project's own PATH (build, tools/NAME) likewise
#   checked NAME CMD...   any command likewise, its lines beginning "NAME: "
#   target-run PROGRAM... a program of the build, through the emulator
#   $RUNNER               RUNNER itself, for what no wrapper may see (a
#                         terminal)
#
# plughost, tool and checked check the rule every command keeps: a success says
# nothing on standard error; a failure is status 2 and one line there,
# beginning with the command's name and ": " (a reader that went away, status
# 141, is the one other ending). A command that breaks it prints why, so the
# transcript differs; the run fails too, even where the transcript sent the
# output away.
#
# Every command reads /dev/null unless the transcript gives it an input.
# A transcript fails when its output differs; cram prints the difference.
# With TRANSCRIPT_UPDATE=1 in the environment the transcript file is then
# rewritten with the output the commands gave, lines marked (glob) or (re)
# included (as printed, paths and all): read the difference before
# committing it, and put those marks back.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
command -v cram3 >/dev/null ||
  { echo "run.sh: cram3 is not installed (Debian's python3-cram, which ./test installs)" >&2; exit 2; }
[ $# -ge 1 ] && [ -f "$1" ] || { echo "run.sh: no transcript file [${1:-}]; see its first lines" >&2; exit 2; }
transcript=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/bin"
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  export "${1%%=*}=${1#*=}"
  shift
done
[ $# -gt 1 ] || { echo "run.sh: no runner after --; see its first lines" >&2; exit 2; }
shift
# The runner's words, each quoted for the shell.
RUNNER=
for word; do RUNNER="$RUNNER '$(printf '%s' "$word" | sed "s/'/'\\\\''/g")'"; done
export RUNNER SOURCE=${SOURCE:-$(cd "$here/../.." && pwd)}
export TRANSCRIPT_VIOLATIONS=$work/violations
: >"$TRANSCRIPT_VIOLATIONS"
# The emulator alone: the runner's words but the last.
emulator=$(printf '%s\n' "$RUNNER" | sed "s/ '[^']*'\$//")

cat >"$work/bin/plughost" <<SCRIPT
#!/bin/sh
exec sh '$here/one_line.sh' plughost $RUNNER "\$@"
SCRIPT
cat >"$work/bin/tool" <<SCRIPT
#!/bin/sh
[ \$# -ge 1 ] || { echo "tool: no PATH given" >&2; exit 2; }
path=\$1; shift
exec sh '$here/one_line.sh' "\${path##*/}" "\$SOURCE/\$path" "\$@"
SCRIPT
cat >"$work/bin/target-run" <<SCRIPT
#!/bin/sh
exec $emulator "\$@"
SCRIPT
cat >"$work/bin/checked" <<SCRIPT
#!/bin/sh
exec sh '$here/one_line.sh' "\$@"
SCRIPT
chmod +x "$work/bin/plughost" "$work/bin/tool" "$work/bin/target-run" "$work/bin/checked"
export PATH="$work/bin:$PATH"

# cram points TMPDIR at a folder of its own; the commands get the caller's
# back (Wine finds its server through it: another would start a server of
# its own, with whatever limits the command set).
export TRANSCRIPT_TMPDIR=${TMPDIR:-}
# cram writes NAME.t.err beside the file it runs: a copy, in the work folder.
export HERE=$(cd "$(dirname "$transcript")" && pwd)
name=$(basename "$transcript")
cp "$transcript" "$work/$name"
# One environment on every machine: UTF-8 text, as a developer's shell has.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= TZ=GMT COLUMNS=80
status=0
(cd "$work" && cram3 --preserve-env --shell="$here/shell.sh" "$name") || status=$?
if [ "${TRANSCRIPT_UPDATE:-}" = 1 ] && [ -f "$work/$name.err" ]; then
  cp "$work/$name.err" "$transcript"
  echo "run.sh: rewrote $transcript with the output the commands gave" >&2
fi
if [ -s "$TRANSCRIPT_VIOLATIONS" ]; then
  cat "$TRANSCRIPT_VIOLATIONS" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
