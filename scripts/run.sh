#!/usr/bin/env bash
# Installs what is missing, builds Vantrell (release) and starts it in its run folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$top/build/release" --target vantrell
cd "$top/build/release/run"
exec ./vantrell
