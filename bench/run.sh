#!/usr/bin/env bash
# Builds the bridge and the end-to-end benchmark (Release, in build-bench/)
# and runs it; arguments go to the benchmark:
#   bash bench/run.sh [--runs N] [--series quiet|busy|both] [--no-waits]
# Takes about half a minute on 2 cores once built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DUXBRIDGE_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target uxbridge instant_uci_engine uxbridge_e2e_bench >/dev/null
exec build-bench/uxbridge_e2e_bench build-bench/uxbridge build-bench/instant_uci_engine "$@"
