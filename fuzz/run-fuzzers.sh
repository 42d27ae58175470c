#!/usr/bin/env bash
# Runs every fuzzer over its regression cases, then fuzzes each for a bounded time starting from
# its seed corpus (copied, so the tree stays clean). The fuzzers run side by side, one per
# processor (FUZZ_JOBS, default nproc), each for FUZZ_SECONDS. By default they share a fixed
# budget of 180 processor seconds (at least 10 each): the fuzzing costs the same on any machine,
# more processors only end it sooner.
# Usage: run-fuzzers.sh <fuzz build dir>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
parallel=${FUZZ_JOBS:-$(nproc)}
fuzzers=()
for bin in "$build"/fuzz/fuzz_*; do
  [ -f "$bin" ] && [ -x "$bin" ] && fuzzers+=("$bin")
done
budget=180
seconds=${FUZZ_SECONDS:-$(( ${#fuzzers[@]} > 0 && budget / ${#fuzzers[@]} > 10 ? budget / ${#fuzzers[@]} : 10 ))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes what the user reads to $work/<name>.report; fails when the fuzzer found a crash.
fuzz_one() { # <fuzzer binary>
  local bin=$1 name
  name=$(basename "$bin"); name=${name#fuzz_}
  local report="$work/$name.report"
  local regressions="$here/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$bin" "$regressions"/* > "$work/$name-regressions.log" 2>&1; then
      cat "$work/$name-regressions.log" > "$report"
      echo "fuzz $name: FAILED on its regression cases" >> "$report"
      return 1
    fi
  fi
  mkdir -p "$work/$name"
  cp "$here/corpus/$name"/* "$work/$name"/ 2>/dev/null
  if "$bin" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$work/$name-" \
       "$work/$name" > "$work/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs' "$work/$name.log" | tail -n 1) in ${seconds} s, no crash" > "$report"
  else
    # The crashing input is kept beside the fuzzers, out of the folder removed at the end.
    mkdir -p "$build/fuzz-crashes"
    cp "$work/$name-"* "$build/fuzz-crashes/" 2>/dev/null
    { tail -n 40 "$work/$name.log"
      echo "fuzz $name: FAILED; the crashing input is kept in $build/fuzz-crashes:"
      ls "$build/fuzz-crashes/$name-"* 2>/dev/null; } > "$report"
    return 1
  fi
}

status=0
running=0
for bin in "${fuzzers[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$bin" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
cat "$work"/*.report 2>/dev/null
exit $status
