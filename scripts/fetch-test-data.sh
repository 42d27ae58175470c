#!/usr/bin/env bash
# The test-data step: real files from other projects, taken from Debian packages and unpacked
# into the build folder. Nothing of it is committed. Each package is fetched once per folder.
#   fetch-test-data.sh <folder>        every package of tests/data/packages.txt
#   fetch-test-data.sh <folder> <pkg>… only the packages named
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dest=${1:?usage: fetch-test-data.sh <folder> [package...]}
shift
if [ $# -gt 0 ]; then
  packages=("$@")
else
  mapfile -t packages < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$top/tests/data/packages.txt")
fi
mkdir -p "$dest"
# Parallel tests may ask at the same time: one fetch at a time per folder.
exec 9>"$dest/.lock"
flock 9
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for p in "${packages[@]}"; do
  [ -e "$dest/.fetched-$p" ] && continue
  if ! (cd "$work" && apt-get download -q "$p" >/dev/null 2>&1); then
    # A fresh machine may have no package lists yet.
    apt-get update -qq >/dev/null
    (cd "$work" && apt-get download -q "$p")
  fi
  dpkg-deb -x "$work"/"${p}"_*.deb "$dest"
  rm -f "$work"/*.deb
  touch "$dest/.fetched-$p"
  echo "test data: $p"
done
