#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds (default 20) on its corpus.
# Usage: fuzz/run.sh [seconds] [build-dir]
set -euo pipefail
seconds=${1:-20}
build=${2:-build-fuzz}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=fuzz/target_flags.sh
source "$here/target_flags.sh"
status=0
for target in "$build"/*_fuzz; do
  name=$(basename "$target")
  corpus="$here/corpus/$name"
  work=$(mktemp -d)
  mkdir -p "$corpus"
  echo "== $name"
  target_flags "$name"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${flags[@]}" \
      -artifact_prefix="$build/$name-" "$work" "$corpus" 2>"$build/$name.log"; then
    echo "!! $name failed; see $build/$name.log"
    tail -30 "$build/$name.log"
    status=1
  fi
  grep -E '^(#[0-9]+|Done)' "$build/$name.log" | tail -1 || true
  rm -rf "$work"
done
exit $status
