#!/usr/bin/env bash
# Cross-compiles the bridge for 64-bit Windows with Debian's MinGW-w64 and
# leaves build-windows/uxbridge.exe (one file, no DLL of its own to ship).
# Installs the cross compiler first when it is missing (as root, or by sudo).
# Warnings fail the build. Usage: cross-windows.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-windows}

package=g++-mingw-w64-x86-64-posix
if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: $package"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$package" >/dev/null
fi

cmake --no-warn-unused-cli -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DUXBRIDGE_TESTS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$dir" --target uxbridge -j2
echo "built $dir/uxbridge.exe"
