#!/usr/bin/env bash
# A fuzzing campaign: every target at once, one process each, for SECONDS seconds or RUNS
# executions, whichever comes first, keeping each target's finds in OUT/<target>/ (seeded
# from the committed corpus and from EARLIER/<target>/ when given, say an earlier
# campaign's OUT; several may be given). Prints a table: executions, executions a second,
# edges, features, and whether the target found a fault.
# Usage: fuzz/campaign.sh SECONDS RUNS OUT [BUILD [EARLIER...]]
set -euo pipefail
if [[ $# -lt 3 ]]; then
  echo "usage: $0 SECONDS RUNS OUT [BUILD [EARLIER...]]" >&2
  exit 2
fi
seconds=$1
runs=$2
out=$3
build=${4:-build-fuzz}
earlier=("${@:5}")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=fuzz/target_flags.sh
source "$here/target_flags.sh"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../.ci/lsan.supp}
mkdir -p "$out"

pids=()
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  mkdir -p "$out/$name"
  seeds=("$here/corpus/$name")
  for folder in "${earlier[@]}"; do
    [[ -d "$folder/$name" ]] && seeds+=("$folder/$name")
  done
  target_flags "$name"
  "$target" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${flags[@]}" -artifact_prefix="$out/$name-" \
    "$out/$name" "${seeds[@]}" >"$out/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '%-20s %12s %8s %7s %8s  %s\n' target executions exec/s edges features result
for log in "$out"/*_fuzz.log; do
  name=$(basename "$log" .log)
  stat() { grep -m1 "^stat::$1:" "$log" | awk '{print $2}'; }
  # The last status line holds the final edge ("cov:") and feature ("ft:") counts.
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  edges=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  features=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  result=ok
  grep -qE '^==[0-9]+==ERROR|^SUMMARY: |Test unit written' "$log" && result=FAULT
  printf '%-20s %12s %8s %7s %8s  %s\n' "$name" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "${edges:-?}" "${features:-?}" "$result"
done
exit $status
