#!/usr/bin/env bash
# Installs what is missing, builds the bridge, and starts it on Debian's Stockfish:
# type XBoard commands (new, post, e2e4, go, ., quit).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target uxbridge >/dev/null
echo "uxbridge on Stockfish: type XBoard commands, e.g. new, post, e2e4, quit" >&2
exec build/uxbridge stockfish /usr/games
