# Sourced by the scripts that build: `step "what it does" command...` runs the command with
# its output kept aside, says in one line what is happening, and shows the output only when
# the command fails (then the script stops with the command's status). `build_step` does the
# same for a build and shows, meanwhile, the build's progress (ninja's [n/N] status) on one
# line that it rewrites. `compiler_cache` holds the configure flags of a build through ccache.
step() {
  local what=$1
  shift
  echo "$what"
  local log
  log=$(mktemp)
  if "$@" >"$log" 2>&1; then
    rm -f "$log"
    return 0
  else
    local status=$?
    cat "$log" >&2
    rm -f "$log"
    echo "failed: $what" >&2
    exit "$status"
  fi
}

# Rewrites one line with each "[n/N] ..." status line read, cut to the terminal's width;
# passes nothing else on.
show_progress() {
  local line width shown=0
  width=$(tput cols 2>/dev/null || echo 80)
  while IFS= read -r line; do
    case $line in
      \[[0-9]*/[0-9]*\]*)
        line=${line:0:$((width - 1))}
        printf '\r%-*s' "$shown" "$line"
        shown=${#line}
        ;;
    esac
  done
  if [ "$shown" -gt 0 ]; then printf '\n'; fi
}

build_step() {
  local what=$1
  shift
  echo "$what"
  local log
  log=$(mktemp)
  if "$@" 2>&1 | tee "$log" | show_progress; then
    rm -f "$log"
    return 0
  else
    local status=${PIPESTATUS[0]}
    # What failed: the output less the progress lines.
    grep -v -E '^\[[0-9]+/[0-9]+\] ' "$log" >&2 || true
    rm -f "$log"
    echo "failed: $what" >&2
    exit "$status"
  fi
}

# The builds go through ccache when it is installed, so that a fresh clone of the same commits
# compiles little: paths are taken relative to the clone's root (CCACHE_BASEDIR) and the build
# folder is left out of the hash (CCACHE_NOHASHDIR), so that two clones share what they
# compiled. The precompiled headers are off then: a precompiled header holds the paths of its
# clone, so that no file compiled with it could be shared, and the cache does their work.
compiler_cache=()
if command -v ccache >/dev/null 2>&1; then
  CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  export CCACHE_BASEDIR
  export CCACHE_NOHASHDIR=1
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON)
fi
