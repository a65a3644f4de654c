#!/usr/bin/env bash
# Runs, in one go, each of the program's measures of a researcher's wait beside the tool a
# researcher would otherwise use on the same cells, and prints each figure, its peer's and
# the ratio (the program's over the peer's; below 1 the program is ahead), with the
# machine's load before each row. The program's figures are medians of 5 runs of the
# Release benchmarks; the peers' medians of 5 too.
#
# Usage: bench/side_by_side.sh [build-dir] [rows...]
#   build-dir  a Release build holding bench/ (default build-rel)
#   rows       any of: correlation basic card statistics fit read startup (default all)
# Environment:
#   WORK     folder for the bases, the CSV files and the peers' packages, kept for the next
#            run (default a temporary folder, removed at the end)
#   PYTHON   an interpreter with numpy (default /usr/bin/python3, as Debian's python3-numpy
#            installs it; its OpenBLAS runs on one thread here)
#   THREADS  the cores the read is given, the program's and polars' alike (default 8)
#   CPUS     which cores those are, as taskset names them (default 0 to THREADS - 1); on a
#            shared machine, cores the other work leaves free
#   SIZES    the records of the read's bases (default "100000 400000 1000000")
# The read's peer is nodejs-polars, installed from npm into WORK/polars at the first run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-rel}
shift || true
rows=("$@")
[ ${#rows[@]} -gt 0 ] || rows=(correlation basic card statistics fit read startup)
python=${PYTHON:-/usr/bin/python3}
threads=${THREADS:-8}
sizes=${SIZES:-"100000 400000 1000000"}
export OPENBLAS_NUM_THREADS=1
bench="$build/bench"
[ -d "$bench" ] || { echo "no $bench: build the benchmarks in a Release build first" >&2; exit 1; }
# shellcheck source=bench/work_folder.sh
. "$here/work_folder.sh" side-by-side

load() { cut -d' ' -f1-3 /proc/loadavg; }
# row <what> <program seconds or "-"> <peer name> <peer seconds or "-"> <target>
row() {
  awk -v what="$1" -v p="$2" -v name="$3" -v q="$4" -v target="$5" -v load="$(load)" '
    function ms(x) { return (x == "-" || x == "") ? "-" : sprintf("%.1f ms", x * 1000) }
    BEGIN {
      ratio = (p == "-" || p == "" || q == "-" || q == "" || q + 0 == 0) ? "-" : sprintf("%.2f", p / q)
      printf "%-62s %10s | %-38s %10s | ratio %5s | target %s | load %s\n", what, ms(p), name, ms(q), ratio, target, load
    }'
}
# median_of <benchmark program> <filter>: the median real time of 5 repetitions, in seconds.
median_of() {
  "$1" --benchmark_filter="$2" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"?,/ {
      t = $3; unit = $5; gsub(/"/, "", unit)
      f = unit == "ns" ? 1e-9 : unit == "us" ? 1e-6 : unit == "ms" ? 1e-3 : 1
      print t * f; exit }'
}
needs() {
  for name in "$@"; do [ -x "$bench/$name" ] || { echo "no $bench/$name: build it first" >&2; return 1; }; done
}
columns="$work/columns.f64"
peer() {  # peer <peers.py arguments...>: its "<name> <seconds>" lines
  [ -f "$columns" ] || "$bench/vortela_base_file_time" columns "$columns"
  "$python" "$here/peers.py" "$@"
}
pick() { awk -v n="$1" '$1 == n { print $2 }'; }

echo "machine: $(nproc) cores, shared; load $(load); numpy with OPENBLAS_NUM_THREADS=1"
for r in "${rows[@]}"; do
  case $r in
    correlation)
      needs vortela_bench_stat_tables vortela_base_file_time
      p=$(median_of "$bench/vortela_bench_stat_tables" 'BM_CorrelationMatrixOfTheNumberParameters$')
      out=$(peer correlation "$columns")
      row "the correlation matrix of the number parameters" "$p" "numpy pairwise-complete (4 products)" \
        "$(echo "$out" | pick correlation_pairwise_complete)" "< 300 ms, <= 1.2 x numpy"
      row "" "-" "numpy corrcoef (complete columns)" "$(echo "$out" | pick correlation_corrcoef)" "-"
      ;;
    basic)
      needs vortela_bench_stat_tables vortela_base_file_time
      p=$(median_of "$bench/vortela_bench_stat_tables" 'BM_BasicStatisticsOfAllParameters$')
      row "the basic statistics of every parameter" "$p" "numpy nan-functions and sorts" \
        "$(peer basic "$columns" | pick basic_statistics)" "< 150 ms"
      row "  the same at 1,000,000 records" \
        "$(median_of "$bench/vortela_bench_stat_tables" 'BM_BasicStatisticsOfAMillionRecords$')" "-" "-" "< 1.5 s"
      needs vortela_bench_stats
      row "  one number parameter of 100,000 values (DescribeParameter)" \
        "$(median_of "$bench/vortela_bench_stats" 'BM_DescribeParameter$')" "-" "-" "-"
      ;;
    card | statistics)
      needs vortela_bench_main_window
      if [ "$r" = card ]; then window=0 what="the card" target="< 50 ms"; else window=2 what="the statistics window" target="< 60 ms"; fi
      for n in 100000 1000000; do
        row "$what shown over the main window, $n records" \
          "$(median_of "$bench/vortela_bench_main_window" "BM_WindowShownOverTheOpenBase/$window/$n\$")" "-" "-" "$target"
      done
      ;;
    fit)
      needs vortela_bench_rfa
      reference=$("$python" "$here/rfa_reference.py" bench)
      for n in 5000 100000; do
        p=$(median_of "$bench/vortela_bench_rfa" "BM_FitWithLeaveOneOut/$n\$")
        q=$(echo "$reference" | awk -v n="$n:" '/leave-one-out from the hat matrix on/ && $(NF-5) == n { print $(NF-4) / 1000 }')
        row "the fit with its leave-one-out, $n x 10 at degree 2" "$p" "numpy lstsq + hat matrix" "$q" "<= 1.5 x numpy"
      done
      needs vortela_bench_rfa_views vortela_base_file_time
      out=$(peer stress_lstsq "$columns")
      experiments=$(echo "$out" | pick stress_experiments)
      row "РАСЧЕТ, 10 factors at degree 1, stress base ($experiments experiments)" \
        "$(median_of "$bench/vortela_bench_rfa_views" 'BM_RegressionCalculation$')" "numpy lstsq" \
        "$(echo "$out" | pick stress_lstsq)" "< 120 ms"
      row "\"(-1)\", the leave-one-out chart of those experiments shown" \
        "$(median_of "$bench/vortela_bench_rfa_views" 'BM_RegressionLeaveOneOut$')" "numpy lstsq + hat matrix" \
        "$(echo "$out" | pick stress_lstsq_leave_one_out)" "< 200 ms"
      ;;
    read)
      needs vortela_base_file_time
      command -v node > /dev/null || { echo "no node: apt-get install nodejs npm" >&2; exit 1; }
      if [ ! -d "$work/polars/node_modules/nodejs-polars-linux-x64-gnu" ]; then
        mkdir -p "$work/polars"
        (cd "$work/polars" && npm init -y > /dev/null &&
          npm install --no-audit --no-fund --silent nodejs-polars nodejs-polars-linux-x64-gnu > /dev/null)
      fi
      cp "$here/polars_read.js" "$work/polars/"
      cpus=${CPUS:-"0-$((threads - 1))"}
      for n in $sizes; do
        base="$work/stress-$n.kvr"
        csv="$work/stress-$n.csv"
        [ -f "$base" ] && [ -f "$csv" ] || "$bench/vortela_base_file_time" make "$base" "$csv" "$n" 200
        cat "$base" "$csv" > /dev/null  # both in the page cache
        times=()
        for ((i = 0; i < 5; i++)); do
          times+=("$(taskset -c "$cpus" "$bench/vortela_base_file_time" read "$base" | awk '{ print $4 }')")
        done
        p=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 3p)
        q=$(cd "$work/polars" && POLARS_MAX_THREADS=$threads taskset -c "$cpus" node polars_read.js "$csv" 5 | awk '{ print $2 }')
        row "reading the base file, $n x 200, on $threads cores" "$p" "polars read_csv on $threads threads" "$q" \
          "<= 1 x polars"
      done
      ;;
    startup)
      needs vortela_bench_main_window vortela_base_file_time
      base="$work/stress-100000.kvr"
      [ -f "$base" ] || "$bench/vortela_base_file_time" make "$base"
      times=()
      for ((i = 0; i < 5; i++)); do times+=("$("$bench/vortela_base_file_time" read "$base" | awk '{ print $4 }')"); done
      q=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 3p)
      row "the program started on the stress base, to its main window" \
        "$(median_of "$bench/vortela_bench_main_window" 'BM_OpenStressBaseInTheMainWindow/0$')" \
        "the read alone, all cores" "$q" "< 600 ms"
      ;;
    *) echo "unknown row $r" >&2; exit 2 ;;
  esac
done
echo "machine after: load $(load)"
