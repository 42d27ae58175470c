#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, runs every test
# (under Xvfb), then the fuzzers for a bounded time. Ends on ctest's summary line.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh" || exit 1
jobs=$(nproc)
start=$(date +%s)

cmake -S "$top" -B "$top/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS="-O1 -g" || exit 1
cmake --build "$top/build/asan" -j "$jobs" || exit 1
cmake -S "$top" -B "$top/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DVANTRELL_FUZZ=ON || exit 1
cmake --build "$top/build/fuzz" -j "$jobs" || exit 1
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp

bash "$top/fuzz/run-fuzzers.sh" "$top/build/fuzz" || exit 1

cd "$top/build/asan"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs" > ctest.log 2>&1
rc=$?
finished=$(date +%s)
grep -v '^\s*$' ctest.log | tail -n 60 | grep -vE 'tests passed|tests failed' || true
echo "build: $((built - start)) s, tests and fuzzing: $((finished - built)) s"
grep -E 'tests passed|tests failed' ctest.log | tail -n 1
exit $rc
