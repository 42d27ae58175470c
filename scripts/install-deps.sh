#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need; skips what is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev lld
  qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5websockets5-dev
  qtdeclarative5-dev libqt5sql5-sqlite qttools5-dev qttools5-dev-tools libqt5opengl5-dev
  libqt5svg5 xvfb xauth x11-utils fonts-dejavu-core dbus-daemon python3 python3-zeroconf openssl
  qt3d5-dev libgl1-mesa-dri qt3d-defaultgeometryloader-plugin
  protobuf-compiler libprotobuf-dev libpolyclipping-dev pkg-config
  dxf2gcode python3-ezdxf
  libssl-dev zlib1g-dev libexpat1-dev
  libqt5svg5-dev
  hershey-fonts-data
  openbox
  gdb
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
