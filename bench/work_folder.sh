# Sourced by the comparison scripts: $work is the folder for their files, WORK when it is
# set (made if missing and kept for the next run), else a temporary folder named after
# $1, removed when the script ends.
if [ -n "${WORK:-}" ]; then
  work=$WORK
  mkdir -p "$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/vortela-bench-$1-XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
