#!/bin/bash
# Plays a short match in the real XBoard, headless under Xvfb: the bridge
# driving Debian's Stockfish against Fairy-Max, a native XBoard engine.
#
#   xboard_match.sh BRIDGE_BINARY OUTDIR [MODE]
#
# MODE is one of
#   ponder-off  protocol 1, pondering off (default)
#   ponder-on   protocol 1, pondering on
#   position    protocol 1, pondering on, games start from set-up positions
#               (XBoard sends them with "edit"), moves-per-session clock
#   protover2   XBoard's own defaults (protocol 2), pondering on; an engine
#               option set from XBoard's command line
#   uci-adapter XBoard's own route for UCI engines: -fUCI with the bridge as
#               its -adapterCommand (the quoted form, as XBoard's own default)
#
# Under protocol 2 the match also fails when XBoard had to wait for the
# features, sent SIGINT, or the bridge reported an error; the engine's id
# name must name it in the saved games.
# The match passes only when every game ends normally: no forfeit or illegal
# move, no engine that died or stopped writing, no false claim, no loss on
# time by the bridge, and as many finished games as were asked for.
# Environment: XB_GAMES (games per match, default 2).

set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xboard_lib.sh
source "$here/xboard_lib.sh"

usage() {
  echo "usage: $0 BRIDGE_BINARY OUTDIR [ponder-off|ponder-on|position|protover2|uci-adapter]" >&2
  exit 2
}

(($# >= 2 && $# <= 3)) || usage
bridge=$(readlink -f "$1")
out=$2
mode=${3:-ponder-off}
games=${XB_GAMES:-2}
[[ -x "$bridge" ]] || xb_die "bridge binary not executable: $1"
xb_require_tools /usr/games/stockfish /usr/games/fairymax

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}/home" "${out:?}/engine"
rm -f "$out/games.pgn" "$out/xboard.debug" "$out/xboard.out" "$out/positions.fen"
mkdir -p "$out/home" "$out/engine"
xb_write_rc "$bridge" "$out/engine"
bridge_log="$out/engine/$(xb_log_name "$bridge")"

# A quiet middlegame with castling still open (White to move), and a pawn
# ending with a capture-promotion on the first move (Black to move, so that
# XBoard has to tell a protocol-1 engine about the side to move).
write_positions() {
  cat >"$out/positions.fen" <<'EOF'
r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R w KQkq - 0 5
4k3/1p6/8/P7/8/8/6p1/4K2R b K - 0 1
EOF
}

# The bridge as XBoard's first engine: from its configuration file with a
# debug log, or as the adapter XBoard puts in front of a UCI engine.
first=(-fcp "\"$bridge\" debug" -fd "$out/engine")
bridge_name=uxbridge
protocol=1
mode_options=()
# Under protocol 1 these games get more time: a busy 2-core machine must not
# flag the engine. Where the clock has no increment the period's last moves
# meet the machine's delay in full, so Stockfish also gets a move overhead:
# under protocol 1 the bridge passes a line it does not know to the engine,
# and XBoard sends its init string at every game's start.
case "$mode" in
  ponder-off) mode_options=(-firstProtocolVersion 1 -xponder -tc 0:10 -inc 0.2) ;;
  ponder-on) mode_options=(-firstProtocolVersion 1 -ponder -tc 0:10 -inc 0.2) ;;
  position)
    write_positions
    mode_options=(-firstProtocolVersion 1 -ponder -mps 40 -tc 0:12
      -firstInitString 'new\nrandom\nsetoption name Move Overhead value 150\n'
      -lpf "$out/positions.fen" -lpi -1)
    ;;
  protover2)
    # Move Overhead is one of Stockfish's options that the bridge shows
    # XBoard; on a busy machine it also keeps the engine clear of its flag.
    mode_options=(-ponder -tc 0:06 -inc 0.1 -firstOptions "Move Overhead=150")
    protocol=2
    ;;
  uci-adapter)
    first=(-fUCI -fcp stockfish -fd /usr/games -adapterCommand "\"$bridge\" \"%fcp\" \"%fd\"")
    mode_options=(-ponder -tc 0:06 -inc 0.1 -firstOptions "Move Overhead=150")
    protocol=2
    ;;
  *) usage ;;
esac
if ((protocol == 2)); then
  bridge_name=$(xb_engine_id_name /usr/games/stockfish)
  [[ -n "$bridge_name" ]] || xb_die "Stockfish gave no id name"
else
  first+=(-fn uxbridge)
fi

# A game cannot outlast both clocks (about 42 s for 150 moves at 6 s + 0.1 s).
limit=$((games * 60 + 30))

trap xb_cleanup EXIT
xb_start_xvfb "$out"
started=$(date +%s)
xb_start_xboard "$out" "$limit" "${first[@]}" \
  -scp /usr/games/fairymax -sd /usr/games \
  -mg "$games" -sgf games.pgn -autoCallFlag true -matchPause 500 \
  "${XB_COMMON_OPTIONS[@]}" "${mode_options[@]}"
xb_wait_xboard
seconds=$(($(date +%s) - started))
xb_reap_leftovers 5
xb_stop_xvfb

if ((XB_STATUS == 124 || XB_STATUS == 137)); then
  xb_fail "XBoard did not finish the match within ${limit}s"
elif ((XB_STATUS != 0)); then
  xb_fail "XBoard exited with status $XB_STATUS"
fi

# One line per game: round, white, black, result, plies, reason.
played=0
plies=0
if [[ -f "$out/games.pgn" ]]; then
  while IFS=$'\t' read -r round white black result game_plies reason; do
    played=$((played + 1))
    plies=$((plies + game_plies))
    echo "game $round: $white-$black $result ($game_plies plies) {$reason}"
    case "$result" in
      1-0 | 0-1 | 1/2-1/2) ;;
      *) xb_fail "game $round did not finish: result '$result' {$reason}" ;;
    esac
    bridge_colour=White
    [[ "$black" == "$bridge_name" ]] && bridge_colour=Black
    [[ "$white" == "$bridge_name" || "$black" == "$bridge_name" ]] ||
      xb_fail "game $round: the bridge is not named \"$bridge_name\" ($white - $black)"
    case "$reason" in
      *"wins on time"*)
        [[ "$reason" == "$bridge_colour wins on time" ]] ||
          xb_fail "game $round: the bridge ($bridge_colour) lost on time"
        ;;
      *"flag fell"* | *"flags fell"*)
        xb_fail "game $round: flag fell {$reason}"
        ;;
      *[Ff]orfeit* | *[Ii]llegal* | *[Ff]alse* | *exited* | *[Ee]rror* | *disconnect*)
        xb_fail "game $round ended abnormally: {$reason}"
        ;;
    esac
  done < <(awk -f "$here/pgn_games.awk" "$out/games.pgn")
fi
((played == games)) || xb_fail "$played of $games games were saved with a result"

xb_check_logs "$out" "$bridge_log"
[[ $mode == uci-adapter || -f "$bridge_log" ]] || xb_fail "the bridge wrote no log ($bridge_log)"
label="xboard_match $mode"
if ((protocol == 2)); then
  xb_check_protocol2 "$out"
  label+=" start-wait-ms=${XB_START_WAIT_MS:-?}"
fi

if ((${#XB_FAILURES[@]} > 0)); then
  echo "--- last lines between XBoard and the bridge:" >&2
  grep -E '^[0-9]+ [<>]first' "$out/xboard.debug" 2>/dev/null | tail -n 15 >&2
fi
xb_summary "$label" "$played" "$plies" "$seconds"
