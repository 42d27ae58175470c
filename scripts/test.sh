#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, runs every test
# (under Xvfb) and the G-code loading tests under ThreadSanitizer, then the fuzzers for a bounded
# time. Ends on ctest's summary line.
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
# The G-code loading tests once more under ThreadSanitizer: reading a file is the one task of the
# user interface that runs on a worker thread.
cmake -S "$top" -B "$top/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_TSAN=ON \
      -DVANTRELL_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1 -g" || exit 1
cmake --build "$top/build/tsan" -j "$jobs" --target tst_gcodeload || exit 1
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp

bash "$top/fuzz/run-fuzzers.sh" "$top/build/fuzz" || exit 1

cd "$top/build/asan"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs" > ctest.log 2>&1
rc=$?
# Qt is not instrumented: only what the project's own code does is checked.
(cd "$top/build/tsan" && TSAN_OPTIONS=ignore_noninstrumented_modules=1:halt_on_error=1 \
   ctest -R '^tst_gcodeload$' --output-on-failure > ctest.log 2>&1)
tsan=$?
[ $tsan -eq 0 ] || rc=$tsan
finished=$(date +%s)
grep -v '^\s*$' ctest.log | tail -n 60 | grep -vE 'tests passed|tests failed' || true
[ $tsan -eq 0 ] && echo "ThreadSanitizer: tst_gcodeload passed" || { tail -n 40 "$top/build/tsan/ctest.log"; echo "ThreadSanitizer: tst_gcodeload FAILED"; }
echo "build: $((built - start)) s, tests and fuzzing: $((finished - built)) s"
grep -E 'tests passed|tests failed' ctest.log | tail -n 1
exit $rc
