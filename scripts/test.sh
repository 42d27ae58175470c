#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with AddressSanitizer and UBSan
# (build/asan) and in Release, the build users run (build/release, shared with run.sh), where each
# benchmark also runs once in its quick mode. Then, with four processors or more, the worker-thread
# tests once more under ThreadSanitizer and the fuzzers side by side for a bounded time. Prints
# the duration of each step (wall clock and processor time) and ends on the summary of every run.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh" || exit 1
jobs=$(nproc)
# Most tests wait for the simulated controller or for timers, not for the processor.
test_jobs=$((jobs * 2))
# How much slower than on a quiet machine the tests may run: one plus the load on each processor
# this command may use, at most 4. CTest's time-outs, QTest's time-out per test function and the simulated controller's delays
# grow by this factor. It is read again before each run of a suite, when nothing of this command
# runs, from the tasks waiting for a processor sampled over two seconds, so that load that came
# (or went) during the builds counts; the load average of the last minute, read at the start,
# counts too, since a sample can fall into a lull. That load is the machine's, spread over all its
# processors. To it comes the load the suite itself is about to make, all of it on the processors
# this command may use (its affinity, as nproc counts them): each of the tests it runs at once
# keeps one of them busy (a sanitizer run of 16 tests side by side on eight processors was seen at
# a load of 15 to 17, which a factor read before it began did not see; four tests on two of eight
# processors load those two twice over). A VANTRELL_TIME_FACTOR set beforehand wins.
fixed_factor=${VANTRELL_TIME_FACTOR:-}
start_load=$(awk '{ print $1 }' /proc/loadavg)
set_time_factor() { # [tests the coming run starts at once]
  local own=${1:-0}
  if [ -n "$fixed_factor" ]; then
    VANTRELL_TIME_FACTOR=$fixed_factor
  else
    local sampled i
    # procs_running counts the tasks running or ready to run, this sampler's own among them.
    sampled=$(for i in $(seq 20); do grep '^procs_running' /proc/stat; sleep 0.1; done |
              awk '{ s += $2 - 1 } END { print s / NR }')
    VANTRELL_TIME_FACTOR=$(awk -v n="$(getconf _NPROCESSORS_ONLN)" -v p="$jobs" -v a="$start_load" -v b="$sampled" \
      -v o="$own" 'BEGIN { f = 1 + int((a > b ? a : b) / n + o / p); print (f > 4 ? 4 : f) }')
  fi
  export VANTRELL_TIME_FACTOR
  # A test function that hangs is stopped by Qt Test a minute before CTest would kill its
  # program, so that the log shows how long it ran and where every thread stood (Qt Test prints
  # the stacks through gdb when a test aborts).
  export QTEST_FUNCTION_TIMEOUT=$((240000 * VANTRELL_TIME_FACTOR))
}
set_time_factor
timings=()
mkdir -p "$top/build"
# The processor time of everything the command has run so far (its children's user and system
# time), in seconds: beside the wall clock it shows what a step costs on a machine shared with
# other work.
read_cpu() {
  times > "$top/build/test-times.txt"
  cpu_now=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; ++i) { m = index($i, "m");
                 t += substr($i, 1, m - 1) * 60 + substr($i, m + 1, length($i) - m - 1) } printf "%d", t }' \
            "$top/build/test-times.txt")
}
read_cpu
step_start=$SECONDS
step_cpu=$cpu_now
step_done() {
  read_cpu
  timings+=("$1: $((SECONDS - step_start)) s ($((cpu_now - step_cpu)) s of processor time)")
  step_start=$SECONDS
  step_cpu=$cpu_now
}

configure_and_build() { # <build dir> <cmake options...> [-- <targets...>]
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && { shift; targets=("$@"); }
  # A folder configured with another compiler starts afresh: CMake would drop its cache by itself
  # and configure again without the options given here (a sanitizer build without sanitizers).
  local option
  for option in "${options[@]}"; do
    case $option in -DCMAKE_CXX_COMPILER=*)
      if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "${option#*=}")" "$dir/CMakeCache.txt"; then
        rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
      fi
    esac
  done
  cmake -S "$top" -B "$dir" -G Ninja "${options[@]}" > "$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$jobs"
  fi
}

# The sanitizer build is compiled with clang: with the instrumentation it compiles the project
# in less than half of GCC's processor time (a test program in a quarter), and it loads the
# precompiled headers only as far as a file uses them. Release, the build users run, stays with
# the system's compiler (GCC), whose warnings it shows.
configure_and_build "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DVANTRELL_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1 -g" || exit 1
step_done "build with sanitizers"
configure_and_build "$top/build/release" -DCMAKE_BUILD_TYPE=Release || exit 1
step_done "build Release"
# The fuzzers and the ThreadSanitizer run need four processors or more (VANTRELL_EXTRA_CHECKS=1 or
# 0 decides otherwise): on two they would take the command past 40 minutes.
extra_checks=${VANTRELL_EXTRA_CHECKS:-$([ "$jobs" -ge 4 ] && echo 1 || echo 0)}
if [ "$extra_checks" = 1 ]; then
  configure_and_build "$top/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVANTRELL_FUZZ=ON || exit 1
  # The work done on worker threads: reading a G-code file, and the mesh job, which cuts its
  # layers on a pool of its own, and the image relief job with its pool of column blocks; the
  # DXF splitter's worker, which watches the splitter's job program; the 3D view's G-code program,
  # made on a worker thread; Sketchvane's project reader with its parts and its unpacking thread,
  # the packer, the autosave worker, the reading of tab paths, the cut tool, which offsets the
  # cuts of a selection side by side, and the pick indexes made in the background while the
  # drawing changes; the script interpreter and its watchdog, which reads the evaluating thread's
  # processor clock and interrupts the engine, and the processor time limit that threads look at
  # side by side.
  configure_and_build "$top/build/tsan" -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_TSAN=ON \
    -DVANTRELL_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1 -g" -- tst_gcodeload tst_cutter tst_stlslicer tst_imagetogcode \
    tst_dxfsplitter tst_gcoderender tst_xmlreader tst_project tst_camproject tst_gcodecut tst_selector \
    tst_scriptwatchdog tst_advancedgcodeinterpreter tst_processortimelimit || exit 1
  step_done "build fuzzers and ThreadSanitizer"
fi

# Windows are drawn offscreen; a test that shows real ones gets an X server of its own from CTest
# (tests/on-own-display.sh), never the display of the session the command runs in.
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
# LeakSanitizer's tracking of dynamic thread-local storage (from __tls_get_addr) guesses a block's
# bounds from the bytes before it when it starts 16 bytes into a page, and with this compiler now
# and then reads a garbage range (DTLS at 0x2552, 32 GB long) whose scan crashes the tracer of the
# final leak check. Without that tracking the blocks are still scanned: the leak check counts every
# allocation made by the dynamic linker, where those blocks come from, as reachable.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp
rc=0
summary=()
factors=()
failures=()

run_ctest() { # <title> <build dir> [ctest options...]
  local title=$1 dir=$2; shift 2
  # The tests the run starts at once: its -j, else one.
  local parallel=1 previous= option
  for option in "$@"; do
    [ "$previous" = "-j" ] && parallel=$option
    previous=$option
  done
  set_time_factor "$parallel"
  factors+=("$title: time factor $VANTRELL_TIME_FACTOR")
  # The temporary files of the tests (each program's own working folder, the pictures of windows
  # they save) go below the build folder, where they stay to be looked at until the next run; so
  # does a working folder that a crashed program could not remove.
  rm -rf "$dir/test-tmp" && mkdir -p "$dir/test-tmp"
  (cd "$dir" && TMPDIR="$dir/test-tmp" ctest --output-on-failure "$@" > ctest.log 2>&1)
  local status=$?
  if [ $status -ne 0 ]; then
    grep -v '^\s*$' "$dir/ctest.log" | tail -n 80
    rc=$status
    # What failed, with the values compared, and where, is repeated after the summary: a run's log is often read from its end.
    mapfile -t -O "${#failures[@]}" failures < <(grep -E -m 40 \
      'FAIL!|^ +(Actual|Expected) +\(|Loc: \[|SUMMARY: |ERROR: |Tracer caught|runtime error|\*\*\*Timeout|Subprocess aborted|Exception' "$dir/ctest.log" |
      sed "s|^|$title: |")
  fi
  summary+=("$title: $(grep -E 'tests passed|tests failed' "$dir/ctest.log" | tail -n 1)")
}

if [ "$extra_checks" = 1 ]; then
  bash "$top/fuzz/run-fuzzers.sh" "$top/build/fuzz" || rc=1
  step_done "fuzzing"
fi
run_ctest "sanitizers" "$top/build/asan" -j "$test_jobs"
step_done "tests with sanitizers"
run_ctest "Release" "$top/build/release" -j "$test_jobs"
step_done "tests and quick benchmarks in Release"
if [ "$extra_checks" = 1 ]; then
  # Qt is not instrumented: only what the project's own code does is checked (tests/tsan.supp:
  # the hand-overs through Qt's own locks). Those are told by the stack of the write made while a
  # task was handed over, so the checker keeps the longest history it can: with less, a write long
  # before the worker's read had lost its stack and the hand-over showed as a race.
  TSAN_OPTIONS=ignore_noninstrumented_modules=1:halt_on_error=1:history_size=7:suppressions=$top/tests/tsan.supp \
    run_ctest "ThreadSanitizer" "$top/build/tsan" \
      -R '^(tst_gcodeload|tst_cutter|tst_stlslicer|tst_imagetogcode|tst_dxfsplitter|tst_gcoderender|tst_xmlreader|tst_project|tst_camproject|tst_gcodecut|tst_selector|tst_scriptwatchdog|tst_advancedgcodeinterpreter|tst_processortimelimit)$'
  step_done "tests under ThreadSanitizer"
else
  summary+=("fuzzers and ThreadSanitizer: not run on $jobs processors (VANTRELL_EXTRA_CHECKS=1 runs them)")
fi

printf '%s\n' "${timings[@]}"
read_cpu
echo "total: $SECONDS s ($cpu_now s of processor time, $jobs processors)"
printf '%s\n' "${factors[@]}"
printf '%s\n' "${summary[@]}"
[ "${#failures[@]}" -eq 0 ] || printf '%s\n' "${failures[@]}"
exit $rc
