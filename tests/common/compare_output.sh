# Shared by the example runners (tests/runner/examples.sh and
# tests/release/prompt_examples.sh); source it, do not run it.

# compare_output PLACE: what a command printed ($work/got, its carriage
# returns dropped) against what its document shows ($work/want); on a
# difference, PLACE and the difference on standard error, and one more in
# failures.
compare_output() {
  tr -d '\r' <"$work/got" >"$work/got.lf"
  if ! cmp -s "$work/want" "$work/got.lf"; then
    echo "$1" >&2
    diff "$work/want" "$work/got.lf" | sed 's/^/    /' >&2
    failures=$((failures + 1))
  fi
}
