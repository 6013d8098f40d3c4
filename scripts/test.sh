#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite on a
# normal build, then the unit and process tests again under AddressSanitizer
# with UndefinedBehaviorSanitizer and under ThreadSanitizer. Fails on any
# failed test and on any sanitizer report, from the tests or from a bridge
# they started. Then the bridge is cross-compiled for 64- and 32-bit Windows
# with warnings as errors, and each build's unit tests and the process tests
# run against it under Wine (scripts/test-windows.sh). Last, each fuzz target
# runs for a fixed time (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=2
reports="$PWD/build-reports"
rm -rf "$reports" && mkdir -p "$reports"

build() { # dir, extra cmake arguments...
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

echo "== normal build: every test"
build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 1500

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1" \
  UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e --timeout 600

echo "== ThreadSanitizer"
build build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1"
TSAN_OPTIONS="log_path=$reports/tsan:halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -LE e2e --timeout 600

bash scripts/test-windows.sh build-test

echo "== Fuzzing with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/fuzz.sh 60 gui_stream engine_output conversation
bash scripts/fuzz.sh 20 config_file command_line

if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  cat "$reports"/*
  exit 1
fi
echo "All tests passed, with no sanitizer report."
