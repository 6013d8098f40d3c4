#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, and runs each for a fixed time,
# starting from its seed corpus and regression inputs. New interesting inputs
# collect in build-fuzz/corpus/<target>. An input that fails is kept as
# build-fuzz/failed/<target>-crash-... (or -timeout-, -leak-, -oom-) and fails
# the run: once fixed, keep it in tests/fuzz/regressions/<target>/.
# Usage: fuzz.sh [seconds per target] [target...]   (default: 60, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(gui_stream engine_output config_file command_line conversation)
dir=build-fuzz

cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DUXBRIDGE_FUZZ=ON >/dev/null
cmake --build "$dir" -j2 --target "${targets[@]/#/fuzz_}"
mkdir -p "$dir/failed"

export ASAN_OPTIONS=detect_leaks=1
# gui_stream also checks that its engine never hears a command it must not
# hear in its state (see tests/fuzz/README.md).
export UXBRIDGE_FUZZ_ENGINE_RULES=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  echo "== fuzzing $target for $seconds s"
  mkdir -p "$dir/corpus/$target"
  seeds=(tests/fuzz/corpus/"$target")
  [ -d tests/fuzz/regressions/"$target" ] && seeds+=(tests/fuzz/regressions/"$target")
  dict=()
  [ -f tests/fuzz/"$target".dict ] && dict=(-dict=tests/fuzz/"$target".dict)
  "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -max_len=4096 \
    "${dict[@]}" -artifact_prefix="$dir/failed/$target-" \
    -print_final_stats=1 "$dir/corpus/$target" "${seeds[@]}" 2>&1 | grep -Ev '^(#|")' || {
    echo "fuzzing $target failed: the input is in $dir/failed/"
    exit 1
  }
done
