#!/bin/bash
# Plays variants in the real XBoard, headless under Xvfb, with the bridge
# driving Fairy-Stockfish through its UCI_Variant option.
#
#   xboard_variants.sh BRIDGE_BINARY OUTDIR [MODE]
#
# MODE is one of
#   crazyhouse  two games against Sjeng, a native XBoard engine that plays
#               crazyhouse itself: drops and holdings both ways
#   3check      one game of the bridge against a second bridge, from a
#               set-up position (XBoard's setboard carries no check counter):
#               the game must go past the first check
#
# The match passes only when every game ends normally (no forfeit or illegal
# move, no engine error, no loss on time by a bridge), XBoard played the
# variant (its Variant tag in the saved games) and the engine was told it
# before its first position.
# Environment: XB_GAMES (games per match, default 2 for crazyhouse).

set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xboard_lib.sh
source "$here/xboard_lib.sh"

usage() {
  echo "usage: $0 BRIDGE_BINARY OUTDIR [crazyhouse|3check]" >&2
  exit 2
}

(($# >= 2 && $# <= 3)) || usage
bridge=$(readlink -f "$1")
out=$2
mode=${3:-crazyhouse}
[[ -x "$bridge" ]] || xb_die "bridge binary not executable: $1"
xb_require_tools /usr/games/fairy-stockfish

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}/home" "${out:?}/engine" "${out:?}/engine2"
rm -f "$out/games.pgn" "$out/xboard.debug" "$out/xboard.out" "$out/positions.fen"
mkdir -p "$out/home"
export UXBRIDGE_E2E_ENGINE=fairy-stockfish UXBRIDGE_E2E_ENGINE_DIR=/usr/games
xb_write_rc "$bridge" "$out/engine"
bridge_log="$out/engine/$(xb_log_name "$bridge")"
bridge_name=$(xb_engine_id_name /usr/games/fairy-stockfish)
[[ -n "$bridge_name" ]] || xb_die "Fairy-Stockfish gave no id name"

# Move Overhead keeps Fairy-Stockfish clear of its flag on a busy machine.
first=(-fcp "\"$bridge\" debug" -fd "$out/engine" -firstOptions "Move Overhead=150")
case "$mode" in
  crazyhouse)
    xb_require_tools /usr/games/sjeng
    games=${XB_GAMES:-2}
    variant=crazyhouse
        second=(-scp /usr/games/sjeng -sd "$out/home" -sn Sjeng)
    ;;
  3check)
    games=1
    variant=3check
    xb_write_rc "$bridge" "$out/engine2"
    second=(-scp "\"$bridge\" debug" -sd "$out/engine2" -sn "$bridge_name"
      -secondOptions "Move Overhead=150")
    # The Scandinavian after 2...Qxd5: both kings open to checks (2. Bb5+),
    # no counter in the FEN.
    echo 'rnb1kbnr/ppp1pppp/8/3q4/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3' >"$out/positions.fen"
    second+=(-lpf "$out/positions.fen" -lpi 1)
    ;;
  *) usage ;;
esac

# A crazyhouse game rarely runs long; a draw after 120 moves bounds it.
limit=$((games * 90 + 30))

trap xb_cleanup EXIT
xb_start_xvfb "$out"
started=$(date +%s)
xb_start_xboard "$out" "$limit" "${first[@]}" \
  -variant "$variant" -tc 0:10 -inc 0.2 -adjudicateDrawMoves 120 \
  -mg "$games" -sgf games.pgn -autoCallFlag true -matchPause 500 \
  "${XB_COMMON_OPTIONS[@]}" "${second[@]}"
xb_wait_xboard
seconds=$(($(date +%s) - started))
xb_reap_leftovers 5
xb_stop_xvfb

if ((XB_STATUS == 124 || XB_STATUS == 137)); then
  xb_fail "XBoard did not finish the match within ${limit}s"
elif ((XB_STATUS != 0)); then
  xb_fail "XBoard exited with status $XB_STATUS"
fi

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
    [[ "$white" == "$bridge_name" || "$black" == "$bridge_name" ]] ||
      xb_fail "game $round: the bridge is not named \"$bridge_name\" ($white - $black)"
    case "$reason" in
      *"wins on time"* | *"flag fell"* | *"flags fell"*)
        # Only Sjeng may lose on time; a bridge must not.
        [[ $mode == crazyhouse && ( ( "$white" == "$bridge_name" && "$reason" == "White wins on time" ) ||
          ( "$black" == "$bridge_name" && "$reason" == "Black wins on time" ) ) ]] ||
          xb_fail "game $round: lost on time {$reason}"
        ;;
      *[Ff]orfeit* | *[Ii]llegal* | *[Ff]alse* | *exited* | *[Ee]rror* | *disconnect*)
        xb_fail "game $round ended abnormally: {$reason}"
        ;;
    esac
  done < <(awk -f "$here/pgn_games.awk" "$out/games.pgn")
  tags=$(grep -c "^\[Variant \"$variant\"\]" "$out/games.pgn")
  ((tags == games)) || xb_fail "$tags of $games saved games are $variant games"
  # Drops ("N@f3") and checks ("+") in the moves the games played.
  movetext=$(grep -v '^\[' "$out/games.pgn" | tr '\n' ' ' | sed 's/{[^}]*}//g')
  drops=$(grep -o '[PNBRQ]@[a-h][1-8]' <<<"$movetext" | wc -l)
  checks=$(grep -o '+' <<<"$movetext" | wc -l)
  echo "drops=$drops checks=$checks"
  [[ $mode != crazyhouse ]] || ((drops > 0)) || xb_fail "no piece was dropped in the games"
  [[ $mode != 3check ]] || ((checks >= 2)) || xb_fail "the game did not go past the first check"
fi
((played == games)) || xb_fail "$played of $games games were saved with a result"

xb_check_logs "$out" "$bridge_log"
[[ -f "$bridge_log" ]] || xb_fail "the bridge wrote no log ($bridge_log)"
xb_check_protocol2 "$out"
# The engine knew the variant before its first position of the game.
awk -v v="$variant" '/output to UCI: setoption name UCI_Variant value / && $NF == v { set = 1 }
  /output to UCI: position / && !set && !/startpos$/ { exit 1 }
  END { exit !set }' "$bridge_log" ||
  xb_fail "the engine had a position before UCI_Variant $variant"
if [[ $mode == 3check ]]; then
  grep -q 'output to UCI: position fen .* 3+3 ' "$bridge_log" "$out/engine2/$(xb_log_name "$bridge")" ||
    xb_fail "no three-check position with its counter reached an engine"
fi

if ((${#XB_FAILURES[@]} > 0)); then
  echo "--- last lines between XBoard and the engines:" >&2
  grep -E '^[0-9]+ [<>](first|second)' "$out/xboard.debug" 2>/dev/null | tail -n 15 >&2
fi
xb_summary "xboard_variants $mode" "$played" "$plies" "$seconds"
