#!/usr/bin/env bash
# Installs every Debian package the game and its tests use. Safe to run again: apt skips what is
# already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libopenal-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev
  nlohmann-json3-dev libimgui-dev libstb-dev fonts-dejavu-core libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
