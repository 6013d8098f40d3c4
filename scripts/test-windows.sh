#!/usr/bin/env bash
# The Windows builds under Wine: cross-compiles the bridge, its unit tests, the
# fake engine and the relay for 64-bit and 32-bit Windows (MinGW-w64, static,
# warnings as errors), checks that the bridge imports only KERNEL32 and msvcrt,
# runs each build's unit tests under Wine, then the Linux process tests of
# NATIVE_BUILD against each build's programs.
# Usage: test-windows.sh [NATIVE_BUILD]   (default build-test; configured when missing)
# Wine runs in a prefix of its own (build-wine), with one wineserver for the
# whole run. Installs what is missing first (as root, or by sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build-test}
jobs=2
started=$(date +%s)

bash scripts/install-deps.sh windows

export WINEPREFIX="$PWD/build-wine"
export WINEDEBUG=-all
# No Mono or Gecko: the prefix is made without asking for them.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# A fresh prefix takes seconds to make; it is made while the compilers run.
wineboot -i >/dev/null 2>&1 &
prefix_ready=$!

build() { # folder, toolchain file
  cmake -S . -B "$1" -DCMAKE_TOOLCHAIN_FILE="$2" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$1" -j"$jobs"
  local imports
  imports=$(x86_64-w64-mingw32-objdump -p "$1/uxbridge.exe" | awk '/DLL Name:/ {print $3}' | sort | tr '\n' ' ')
  if [ "$imports" != "KERNEL32.dll msvcrt.dll " ]; then
    echo "$1/uxbridge.exe imports $imports- expected only KERNEL32.dll and msvcrt.dll" >&2
    exit 1
  fi
}

echo "== Windows builds (MinGW-w64): 64-bit and 32-bit"
build build-win64 cmake/mingw-w64.cmake
build build-win32 cmake/mingw-w64-i686.cmake
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" -j"$jobs" --target process_tests
wait "$prefix_ready"

for name in win64 win32; do
  echo "== $name: unit tests under Wine"
  ctest --test-dir "build-$name" --output-on-failure --timeout 600
  echo "== $name: process tests against build-$name under Wine"
  UXTEST_WINDOWS_BUILD="$PWD/build-$name" timeout 1200 "$native/tests/process_tests" --gtest_brief=1
done
echo "Windows builds tested in $(($(date +%s) - started)) s."
