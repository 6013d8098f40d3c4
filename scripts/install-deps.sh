#!/usr/bin/env bash
# Installs, on Debian 12 as root, the Debian packages that building and testing need.
# Usage: install-deps.sh [build|test|windows]
#   build:   compiler, CMake, Stockfish
#   windows: the MinGW-w64 cross compilers for 64- and 32-bit Windows, GoogleTest's
#            sources, Wine (64- and 32-bit, the latter from the i386 architecture) and zip
#   test:    everything (the above, the engines, XBoard, PyChess, Xvfb and xdotool of the
#            end-to-end tests, clang and LLVM for fuzzing)
set -euo pipefail
mode=${1:-test}

packages=(cmake g++ make stockfish)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev toga2 gnuchess xboard xvfb xdotool fairymax pychess fairy-stockfish sjeng clang libclang-rt-14-dev llvm)
fi
if [ "$mode" = test ] || [ "$mode" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine wine64 wine32:i386 zip)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# 32-bit Wine comes from Debian's i386 architecture.
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
