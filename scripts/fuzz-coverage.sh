#!/usr/bin/env bash
# Measures the lines of src/ that the fuzz inputs reach: builds the replay
# programs with clang's source-based coverage in build-fuzz-coverage, runs
# each target over its seed corpus, its regression inputs and what fuzzing
# collected in build-fuzz/corpus, and prints the line coverage per folder of
# src/, for each target and for all together.
# Usage: fuzz-coverage.sh [target...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(gui_stream engine_output config_file command_line)
dir=build-fuzz-coverage
flags="-fprofile-instr-generate -fcoverage-mapping"

cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$dir" -j2 --target "${targets[@]/#/replay_}"
rm -rf "$dir/profiles" && mkdir -p "$dir/profiles"

objects=()
for target in "${targets[@]}"; do
  LLVM_PROFILE_FILE="$dir/profiles/$target.profraw" "$dir/tests/fuzz/replay_$target" \
    tests/fuzz/corpus/"$target" tests/fuzz/regressions/"$target" build-fuzz/corpus/"$target" |
    tail -1
  llvm-profdata merge -o "$dir/profiles/$target.profdata" "$dir/profiles/$target.profraw"
  objects+=(-object "$dir/tests/fuzz/replay_$target")
done
llvm-profdata merge -o "$dir/profiles/all.profdata" "$dir"/profiles/*.profraw

by_folder() { # profile data, objects...
  local data=$1
  shift
  llvm-cov export -summary-only -instr-profile="$data" "$@" "$PWD/src" |
    /usr/bin/python3 -c '
import json, sys, collections
folders = collections.defaultdict(lambda: [0, 0])
for f in json.load(sys.stdin)["data"][0]["files"]:
    name = f["filename"].split("/src/", 1)[1]
    folder = name.rsplit("/", 1)[0] if "/" in name else "."
    lines = f["summary"]["lines"]
    folders[folder][0] += lines["covered"]; folders[folder][1] += lines["count"]
total = [sum(v[0] for v in folders.values()), sum(v[1] for v in folders.values())]
for folder, (covered, count) in sorted(folders.items()) + [("all of src", total)]:
    print("  %-18s %4d of %4d lines  %5.1f%%" % (folder, covered, count, 100.0 * covered / max(count, 1)))
'
}
for target in "${targets[@]}"; do
  echo "== $target"
  by_folder "$dir/profiles/$target.profdata" "$dir/tests/fuzz/replay_$target"
done
echo "== every target together"
first=${objects[1]}
by_folder "$dir/profiles/all.profdata" "$first" "${objects[@]:2}"
