#!/bin/bash
# Runs the real XBoard, headless under Xvfb, in its "Analyze File" mode with
# the bridge driving Debian's Stockfish: XBoard loads a game, sends "analyze",
# then the game's moves one per second, "." status requests, and "exit" at
# the end of the game. The script then ends XBoard with SIGTERM, upon which
# XBoard sends "quit".
#
#   xboard_analysis.sh BRIDGE_BINARY OUTDIR [startpos|position|protover2]
#
# "position" starts the game from a set-up position with Black to move and
# plays an en-passant capture and promotions; "protover2" analyses that game
# under XBoard's default protocol 2 (the position comes with "setboard", the
# moves with "usermove"). The others run under protocol 1.
#
# Passes when every analysed position got thinking output, no move reply came
# during analysis, the search ended on "exit", "." got a stat01 reply, and no
# engine fault was reported.

set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xboard_lib.sh
source "$here/xboard_lib.sh"

usage() {
  echo "usage: $0 BRIDGE_BINARY OUTDIR [startpos|position|protover2]" >&2
  exit 2
}

(($# >= 2 && $# <= 3)) || usage
bridge=$(readlink -f "$1")
out=$2
mode=${3:-startpos}
[[ -x "$bridge" ]] || xb_die "bridge binary not executable: $1"
xb_require_tools /usr/games/stockfish

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}/home" "${out:?}/engine"
rm -f "$out/game.pgn" "$out/xboard.debug" "$out/xboard.out"
mkdir -p "$out/home" "$out/engine"
xb_write_rc "$bridge" "$out/engine"
bridge_log="$out/engine/$(xb_log_name "$bridge")"

write_game() {
  local setup=""
  local moves="1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7"
  if [[ $mode != startpos ]]; then
    setup='[SetUp "1"]
[FEN "4k3/1p6/8/P7/8/8/6p1/4K2R b K - 0 1"]'
    moves="1... gxh1=Q+ 2. Kd2 Qh6+ 3. Kc2 b5 4. axb6 Kd7 5. b7 Kc7 6. b8=Q+ Kxb8"
  fi
  cat >"$out/game.pgn" <<EOF
[Event "uxbridge analysis"]
[Site "-"]
[Date "2024.01.01"]
[Round "1"]
[White "a"]
[Black "b"]
[Result "*"]
$setup

$moves *
EOF
}

protocol=(-firstProtocolVersion 1)
case "$mode" in
  startpos | position) write_game ;;
  protover2)
    write_game
    protocol=()
    ;;
  *) usage ;;
esac

limit=60
trap xb_cleanup EXIT
xb_start_xvfb "$out"
started=$(date +%s)
xb_start_xboard "$out" "$limit" \
  -fcp "\"$bridge\" debug" -fd "$out/engine" "${protocol[@]}" -fn uxbridge \
  -mode AnalyzeFile -lgf "$out/game.pgn" -td 1 \
  "${XB_COMMON_OPTIONS[@]}"

# XBoard sends "exit" when it has stepped through the whole game.
for ((i = 0; i < limit * 10; i++)); do
  grep -q '>first : exit$' "$out/xboard.debug" 2>/dev/null && break
  kill -0 "$XB_TIMEOUT_PID" 2>/dev/null || break
  sleep 0.1
done
sleep 2
xboard_pid=$(xb_xboard_pid)
if [[ -n "$xboard_pid" ]]; then
  kill -TERM "$xboard_pid"
else
  xb_fail "XBoard ended before the analysis was over"
fi
xb_wait_xboard
seconds=$(($(date +%s) - started))
xb_reap_leftovers 5
xb_stop_xvfb

((XB_STATUS == 124 || XB_STATUS == 137)) && xb_fail "XBoard had to be ended by timeout"
grep -q '>first : quit$' "$out/xboard.debug" 2>/dev/null ||
  xb_fail "XBoard never sent quit to the bridge"

report=$(awk -f "$here/analysis_check.awk" "$out/xboard.debug" "$bridge_log" 2>/dev/null)
while IFS= read -r line; do
  case "$line" in
    problem:*) xb_fail "${line#problem: }" ;;
    *) counts=$line ;;
  esac
done <<<"$report"

xb_check_logs "$out" "$bridge_log"
[[ -f "$bridge_log" ]] || xb_fail "the bridge wrote no log ($bridge_log)"
if [[ $mode == protover2 ]]; then
  xb_check_protocol2 "$out"
  grep -q '>first : setboard 4k3/1p6/8/P7/8/8/6p1/4K2R b K - 0 1$' "$out/xboard.debug" ||
    xb_fail "XBoard did not set the position up with setboard"
fi

if ((${#XB_FAILURES[@]} > 0)); then
  echo "--- last lines between XBoard and the bridge:" >&2
  grep -E '^[0-9]+ [<>]first' "$out/xboard.debug" 2>/dev/null | tail -n 15 >&2
fi
verdict=PASS
((${#XB_FAILURES[@]} > 0)) && verdict=FAIL
echo "SUMMARY xboard_analysis $mode: $verdict ${counts:-} seconds=$seconds failures=${#XB_FAILURES[@]}"
[[ $verdict == PASS ]]
