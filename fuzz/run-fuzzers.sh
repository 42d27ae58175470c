#!/usr/bin/env bash
# Runs every fuzzer over its regression cases, then fuzzes each for a bounded time starting from
# its seed corpus (copied, so the tree stays clean). Usage: run-fuzzers.sh <fuzz build dir>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${FUZZ_SECONDS:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for bin in "$build"/fuzz/fuzz_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  name=$(basename "$bin"); name=${name#fuzz_}
  regressions="$here/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$bin" "$regressions"/* > "$work/$name-regressions.log" 2>&1 || { cat "$work/$name-regressions.log"; status=1; continue; }
  fi
  mkdir -p "$work/$name"
  cp "$here/corpus/$name"/* "$work/$name"/ 2>/dev/null
  if "$bin" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$work/$name-" \
       "$work/$name" > "$work/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs' "$work/$name.log" | tail -n 1) in ${seconds} s, no crash"
  else
    tail -n 40 "$work/$name.log"
    echo "fuzz $name: FAILED; the crashing input was:"; ls "$work/$name-"* 2>/dev/null
    status=1
  fi
done
exit $status
