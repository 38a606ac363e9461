# Rewrites the examples of a method reference into the form a user types at
# a Windows prompt in the unpacked release folder: in each ```console block,
#   $ ./plughost dist/win32/NAME.dll ARGS   becomes   > plughost.exe NAME.dll ARGS
#   $ printf 'LINE\nLINE\n' > FILE          becomes   > echo LINE> FILE
#                                                   > echo LINE>> FILE
# with the folder separators of out/ paths written \. Everything else is
# copied as it is. Any other command in a console block, or a line that
# cmd would read differently (% ^ & | < > ( ) " in a printf line, a line
# ending in a digit before >), is an error: one line on standard error
# naming the file and line, and exit status 1, so that no example reaches
# the bundle in a form nobody ran.
#
# usage: awk -f windows_examples.awk REFERENCE.md > OUT.md
function fail(why) {
  printf "%s:%d: %s: %s\n", FILENAME, FNR, why, $0 > "/dev/stderr"
  failed = 1
  exit 1
}
function windows_paths(text) {
  gsub(/out\//, "out\\", text)
  return text
}
/^```/ {
  fence = (fence == "") ? substr($0, 4) : ""
  print
  next
}
fence != "console" && fence != "console wine" { print; next }
substr($0, 1, 24) == "$ ./plughost dist/win32/" {
  print "> plughost.exe " windows_paths(substr($0, 25))
  next
}
/^\$ printf '[^']*' > [^ ]+$/ {
  text = $0
  sub(/^\$ printf '/, "", text)
  file = text
  sub(/' > .*$/, "", text)
  sub(/^.*' > /, "", file)
  if (text !~ /\\n$/) fail("a printf line must end its text with \\n")
  text = substr(text, 1, length(text) - 2)
  count = split(text, lines, /\\n/)
  for (i = 1; i <= count; i++)
    if (lines[i] ~ /[%^&|<>()"\\]/ || lines[i] ~ /[0-9]$/ || lines[i] == "")
      fail("line [" lines[i] "] cannot be written with echo as it stands")
  for (i = 1; i <= count; i++) print "> echo " lines[i] (i > 1 ? ">> " : "> ") windows_paths(file)
  next
}
/^\$ / { fail("no Windows form for this command") }
{ print }
END { if (!failed && fence != "") { printf "%s: a fenced block is not closed\n", FILENAME > "/dev/stderr"; exit 1 } }
