#!/usr/bin/env bash
# Builds the Debian package dravenna_<version>_<arch>.deb into build-package/ (a release build
# without tests). Dependencies are computed from the libraries the game links against.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-package}"
"$root/scripts/setup.sh"
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DDRAVENNA_TESTS=OFF -DDRAVENNA_BENCH=OFF \
  -DDRAVENNA_DEBIAN_LAYOUT=ON
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/dravenna_*.deb
