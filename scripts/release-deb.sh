#!/usr/bin/env bash
# Builds the Debian package OUT/uxbridge_<version>_<architecture>.deb: the
# stripped program in /usr/bin, its manual page, the README and the example
# uxbridge.rc. Install it with "apt install ./uxbridge_<version>_amd64.deb".
# Usage: release-deb.sh [OUT]   (default out)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-out}" && cd "${1:-out}" && pwd)
build=build-release-deb

bash scripts/install-deps.sh build

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DUXBRIDGE_TESTS=OFF -DUXBRIDGE_STATIC=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j2
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
for deb in "$out"/uxbridge_*.deb; do echo "built $deb"; done
