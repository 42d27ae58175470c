#!/bin/sh
# Runs one test executable in a fresh temporary working directory and removes it afterwards.
dir=$(mktemp -d "${TMPDIR:-/tmp}/vantrell-test.XXXXXX") || exit 1
cd "$dir" || exit 1
"$@"
rc=$?
cd / && rm -rf "$dir"
exit $rc
