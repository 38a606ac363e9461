# Shared by ./build and ./test: the packages the project needs, and the Wine
# and X servers its Windows tests run on. Source it; do not run it.

# Debian packages, by the command or file that shows each is there.
PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-dev
  googletest libgtest-dev libbenchmark-dev libstb-dev nettle-dev pkgconf
  g++-mingw-w64-i686
  wine wine32:i386 xvfb zip unzip
  python3-matplotlib python3-cram
  gcovr
)

# Prints the packages of PACKAGES that are not installed.
missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# Installs what is missing when running as root; otherwise says in one
# line what is missing and the exact command, and stops (status 2).
ensure_packages() {
  local missing
  missing=$(missing_packages | tr '\n' ' ')
  missing=${missing% }
  [ -z "${missing// /}" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$0"): missing Debian packages: $missing; install them with: sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install -y $missing" >&2
    exit 2
  fi
  echo "Installing: $missing"
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# Wine's environment for our programs, keeping what the caller set: no
# debug channels, no Mono or Gecko installer, no menu entries, and the
# project's own prefix.
wine_env() {
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
  export WINEPREFIX="${WINEPREFIX:-$ROOT/out/wineprefix}"
}

# The tests' Wine is quiet whatever the caller set, in the project's prefix,
# and starts no debugger for a program that crashes (which would wait there
# until the test times out).
quiet_wine_env() {
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d'
  wine_env
}

# One persistent wineserver for the whole run, warmed once, with its output
# sent away (a wineserver that CTest starts itself can keep CTest's pipe open).
start_wine() {
  quiet_wine_env
  mkdir -p "$WINEPREFIX"
  wineserver -p 60 </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# own_wine_prefix DIR: this run's Wine works on the prefix DIR, one that no
# one else's programs use (Wine makes it on first use), so that stop_wine
# may end its server.
own_wine_prefix() {
  export WINEPREFIX=$1 PLUGINS_OWN_WINE_PREFIX=$1
}

# Ends the Wine server, and every Wine program on it, of a prefix this run
# made its own (own_wine_prefix); on any other (the project's, where a
# user's ./plughost may be running) nothing: that server ends by itself a
# minute after its last program.
stop_wine() {
  if [ -n "${PLUGINS_OWN_WINE_PREFIX:-}" ] && [ "${WINEPREFIX:-}" = "$PLUGINS_OWN_WINE_PREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
}

# An X display for the tests that open windows, on a display number the X
# server picks free itself (so that runs side by side never race for one),
# its output sent away like the wineserver's.
XVFB_PID=""
start_xvfb() {
  local file i
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  for i in $(seq 100); do
    if [ -s "$file" ]; then
      export DISPLAY=":$(head -n 1 "$file")"
      rm -f "$file"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$file"
  echo "Xvfb did not start" >&2
  return 1
}

stop_xvfb() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

# Parallel jobs for builds and tests: PLUGINS_JOBS when set, else every core.
jobs_count() { echo "${PLUGINS_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# check_jobs NAME: PLUGINS_JOBS, when set, is a whole number from 1 to
# 1024; otherwise NAME says so in one line and the script ends, status 2.
check_jobs() {
  [ -z "${PLUGINS_JOBS+set}" ] && return 0
  if ! [[ $PLUGINS_JOBS =~ ^[1-9][0-9]{0,3}$ ]] || [ "$PLUGINS_JOBS" -gt 1024 ]; then
    echo "$1: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [$PLUGINS_JOBS]" >&2
    exit 2
  fi
}

# run_alone NAME SCRIPT ARG...: runs SCRIPT (the caller, by its full path)
# again with ARG... under the lock of this checkout (out/.lock), so that
# ./build, ./test and the tools that build here take turns: a second one
# says in one line that it waits, and waits. The lock is held by flock
# itself, not passed to what the script starts (a Wine server that outlives
# the run holds nothing). Call it once the arguments are checked.
run_alone() {
  local name=$1 script=$2
  shift 2
  [ "${PLUGINS_ALONE:-}" = "$ROOT" ] && return 0
  mkdir -p "$ROOT/out"
  export PLUGINS_ALONE=$ROOT
  flock -n -o "$ROOT/out/.lock" true ||
    echo "$name: another ./build, ./test or tool is running in this checkout; waiting for it to end"
  exec flock -o "$ROOT/out/.lock" "$script" "$@"
}
