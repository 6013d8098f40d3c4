#!/usr/bin/env bash
# Installs, on Debian 12 as root, the Debian packages that building and testing need.
# Usage: install-deps.sh [build|test]   (build: compiler, CMake, Stockfish; test: everything)
set -euo pipefail

packages=(cmake g++ make stockfish)
if [ "${1:-test}" = test ]; then
  packages+=(libgtest-dev toga2 gnuchess xboard xvfb fairymax pychess clang libclang-rt-14-dev llvm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
