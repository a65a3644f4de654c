#!/usr/bin/env bash
# Reads and saves the stress base (100,000 records x 200 parameters) in fresh processes, on
# one core and on every core, and reads the same cells as CSV with pandas, each the best of
# a few runs; prints the times, the memory and the ratio to pandas.
#
# Usage: bench/compare_readers.sh [build-dir] [runs]   (the build dir holds
# bench/vortela_base_file_time; a Release build measures the program as it runs)
# Environment: WORK (folder for the files, kept for the next run; default a temporary one,
# removed at the end), PYTHON (an interpreter with pandas, default /usr/bin/python3, as
# Debian's python3-pandas installs it).
set -euo pipefail
build=${1:-build}
runs=${2:-3}
timer="$build/bench/vortela_base_file_time"
[ -x "$timer" ] || { echo "no $timer: build the target vortela_base_file_time first" >&2; exit 1; }
python=${PYTHON:-/usr/bin/python3}
# shellcheck source=bench/work_folder.sh
. "$(dirname "$0")/work_folder.sh" readers
base="$work/stress.kvr"
csv="$work/stress.csv"

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
[ -f "$base" ] && [ -f "$csv" ] || "$timer" make "$base" "$csv"
echo "base file $(stat -c %s "$base") bytes, CSV $(stat -c %s "$csv") bytes"
cat "$base" "$csv" > /dev/null  # both in the page cache, as for every reader below

# best <field> <lines...>: the smallest value after the word <field> in the lines.
best() {
  local field=$1
  shift
  printf '%s\n' "$@" | awk -v f="$field" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}' |
    sort -g | head -1
}

run_program() {  # run_program <label> <taskset cpus or ""> <extra args...>
  local label=$1 cpus=$2
  shift 2
  local outputs=() line
  for ((i = 0; i < runs; i++)); do
    if [ -n "$cpus" ]; then
      line=$(taskset -c "$cpus" "$timer" read "$base" --save "$work/saved.kvr" "$@" | tr '\n' ' ')
    else
      line=$("$timer" read "$base" --save "$work/saved.kvr" "$@" | tr '\n' ' ')
    fi
    outputs+=("$line")
  done
  printf '%s: %s\n' "$label" "${outputs[0]}"
  program_read=$(best read "${outputs[@]}")
  program_save=$(best save "${outputs[@]}")
  echo "  best of $runs: read $program_read s, save $program_save s"
}

run_program "one core" 0
one_core_read=$program_read
run_program "one core, save without sync" 0 --no-sync
run_program "all cores" ""
all_cores_read=$program_read

if "$python" -c "import pandas" 2>/dev/null; then
  pandas_times=()
  for ((i = 0; i < runs; i++)); do
    pandas_times+=("$("$python" -c "
import sys, time, pandas
start = time.perf_counter()
pandas.read_csv(sys.argv[1])
print('read', time.perf_counter() - start)" "$csv")")
  done
  pandas_read=$(best read "${pandas_times[@]}")
  echo "pandas $("$python" -c 'import pandas; print(pandas.__version__)') read_csv: best of $runs $pandas_read s"
  awk -v p="$pandas_read" -v a="$one_core_read" -v b="$all_cores_read" \
    'BEGIN { printf "pandas / program: %.2f on one core, %.2f on all cores\n", p / a, p / b }'
else
  echo "pandas is not installed for $python (apt-get install python3-pandas): no comparison"
fi
echo "machine after: load $(cut -d' ' -f1-3 /proc/loadavg)"
