# Sourced by the scripts that build: `step "what it does" command...` runs the command with
# its output kept aside, says in one line what is happening, and shows the output only when
# the command fails (then the script stops with the command's status).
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
