#!/usr/bin/env bash
# Builds the Windows release archives, OUT/uxbridge-<version>-win64.zip and
# OUT/uxbridge-<version>-win32.zip, each holding the stripped uxbridge.exe
# (static: no DLL to ship), README.md and the example uxbridge.rc, the text
# files with Windows line ends.
# Usage: release-windows.sh [OUT]   (default out)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-out}" && cd "${1:-out}" && pwd)
version=$(sed -n 's/^project(uxbridge VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }

bash scripts/install-deps.sh windows

package() { # name, toolchain file, compiler triplet
  local name=$1 toolchain=$2 triplet=$3
  local build="build-release-$name" stage
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DUXBRIDGE_TESTS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$build" --target uxbridge -j2
  stage=$(mktemp -d)
  "$triplet-strip" -o "$stage/uxbridge.exe" "$build/uxbridge.exe"
  cp README.md examples/uxbridge.rc "$stage/"
  local archive="$out/uxbridge-$version-$name.zip"
  rm -f "$archive"
  (cd "$stage" && zip -q -X "$archive" uxbridge.exe && zip -q -X -l "$archive" README.md uxbridge.rc)
  rm -rf "$stage"
  echo "built $archive"
}

package win64 cmake/mingw-w64.cmake x86_64-w64-mingw32
package win32 cmake/mingw-w64-i686.cmake i686-w64-mingw32
