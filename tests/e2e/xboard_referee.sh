#!/bin/bash
# Judges an engine's play from XBoard's debug file (-debug, with
# -engineDebugOutput 1): the game XBoard shows is rebuilt from the commands
# XBoard sent its first engine and the engine moves it took, and every move
# and every analysis line the engine sent is checked against that game.
#
#   xboard_referee.sh XBOARD_DEBUG_FILE [STOCKFISH]
#
# Prints one line per problem, "LINE<TAB>text" (LINE is the debug file's line
# number), and last "checked moves=N analysis_lines=M". Exit status 0 when
# there was no problem, 1 when there was, 2 when the referee failed.
#
# A problem is
#   - a move from the engine while it is not on move in XBoard's game: in
#     force mode, during analysis, or for the user's side;
#   - a move that is not legal in XBoard's game;
#   - an analysis line whose first move is not legal for the side on move;
#   - a result claim or resignation (the games judged here are openings);
#   - XBoard's own verdict on the engine in its debug lines (illegal move,
#     move out of turn, extra move, false claim, forfeit).
# Output the engine wrote before it had read XBoard's commands belongs to the
# search before, so analysis lines are judged from the "pong" that answers a
# "ping" XBoard sent together with "analyze", or, without one, from the first
# line of a new search (a depth no greater than the line before's). An
# analysis that never starts a search of its own is a problem too.
#
# Stockfish lists the legal moves ("position ..." and "go perft 1").

set -u
(($# >= 1 && $# <= 2)) || {
  echo "usage: $0 XBOARD_DEBUG_FILE [STOCKFISH]" >&2
  exit 2
}
debug=$1
stockfish=${2:-/usr/games/stockfish}
[[ -r "$debug" ]] || {
  echo "cannot read $debug" >&2
  exit 2
}

coproc REFEREE { exec "$stockfish" 2>&1; }
trap 'kill "$REFEREE_PID" 2>/dev/null' EXIT

declare -A legal_cache
LEGAL=""
# Sets LEGAL to " m1 m2 ... " for the position "startpos moves ..." or
# "fen FEN moves ...".
legal_moves() {
  local position=$1 line
  if [[ -n "${legal_cache[$position]+set}" ]]; then
    LEGAL=${legal_cache[$position]}
    return 0
  fi
  printf 'position %s\ngo perft 1\n' "$position" >&"${REFEREE[1]}" || return 1
  LEGAL=" "
  while IFS= read -r -t 20 line <&"${REFEREE[0]}"; do
    line=${line%$'\r'}
    if [[ $line == "Nodes searched"* ]]; then
      legal_cache[$position]=$LEGAL
      return 0
    fi
    [[ $line =~ ^([a-h][1-8][a-h][1-8][qrbn]?):\ [0-9]+$ ]] && LEGAL+="${BASH_REMATCH[1]} "
  done
  return 1
}

# XBoard's game: a start (startpos or a FEN), the moves since, and the mode
# it has put the engine in.
start="startpos"
start_side=w
moves=()
force=0
engine_side=b
analyzing=0
judge_analysis=0
analysis_ping=""
await_search=0
analysis_start=0
previous_depth=0
pending_ping=""
problems=0
checked_moves=0
checked_lines=0

side_to_move() {
  if (((${#moves[@]} % 2) == 0)); then echo "$start_side"; else
    [[ $start_side == w ]] && echo b || echo w
  fi
}

position() {
  local text=$start
  ((${#moves[@]} > 0)) && text+=" moves ${moves[*]}"
  echo "$text"
}

side_name() { [[ $1 == w ]] && echo White || echo Black; }

problem() {
  problems=$((problems + 1))
  printf '%s\t%s\n' "$1" "$2"
}

# Whether MOVE is legal in XBoard's game; a failed referee ends the run.
is_legal() {
  legal_moves "$(position)" || {
    echo "Stockfish listed no legal moves for: position $(position)" >&2
    exit 2
  }
  [[ $LEGAL == *" $1 "* ]]
}

gui_command() {
  local number=$1 text=$2
  local words
  read -ra words <<<"$text"
  case "${words[0]:-}" in
    new)
      end_analysis "$number"
      start="startpos" start_side=w moves=() force=0 engine_side=b
      ;;
    force) force=1 ;;
    go) force=0 engine_side=$(side_to_move) ;;
    playother)
      force=0
      [[ $(side_to_move) == w ]] && engine_side=b || engine_side=w
      ;;
    usermove) moves+=("${words[1]}") ;;
    undo) ((${#moves[@]} > 0)) && unset 'moves[-1]' ;;
    remove)
      ((${#moves[@]} > 0)) && unset 'moves[-1]'
      ((${#moves[@]} > 0)) && unset 'moves[-1]'
      ;;
    setboard)
      start="fen ${text#setboard }" start_side=${words[2]:-w} moves=()
      ;;
    analyze)
      analyzing=1 judge_analysis=0 analysis_ping=$pending_ping await_search=0 analysis_start=$number
      [[ -z "$pending_ping" ]] && await_search=1
      ;;
    exit) end_analysis "$number" ;;
    ping) pending_ping=${words[1]:-} ;;
    *)
      # Protocol 1 sends moves bare.
      [[ ${words[0]:-} =~ ^[a-h][1-8][a-h][1-8][qrbn]?$ ]] && moves+=("${words[0]}")
      ;;
  esac
}

end_analysis() {
  if ((analyzing && await_search)); then
    problem "$1" "the analysis begun at line $analysis_start never started a search of its own"
  fi
  analyzing=0 judge_analysis=0 await_search=0 analysis_ping=""
}

engine_move() {
  local number=$1 move=$2 side
  side=$(side_to_move)
  checked_moves=$((checked_moves + 1))
  if ((analyzing)); then
    problem "$number" "move $move during analysis"
  elif ((force)); then
    problem "$number" "move $move while the engine is in force mode (XBoard's game: $(position))"
  elif [[ $engine_side != "$side" ]]; then
    problem "$number" "move $move for the user's side: $(side_name "$side") is on move and the engine plays $(side_name "$engine_side") (XBoard's game: $(position))"
  elif ! is_legal "$move"; then
    problem "$number" "move $move is not legal for $(side_name "$side") in XBoard's game ($(position))"
  else
    moves+=("$move")
  fi
}

engine_line() {
  local number=$1 text=$2 words
  read -ra words <<<"$text"
  case "$text" in
    "move "*) engine_move "$number" "${words[1]}" ;;
    "pong "*)
      [[ ${words[1]:-} == "$pending_ping" ]] && pending_ping=""
      if [[ -n "$analysis_ping" && ${words[1]:-} == "$analysis_ping" ]]; then
        judge_analysis=$analyzing analysis_ping="" await_search=0
      fi
      ;;
    "1-0"* | "0-1"* | "1/2-1/2"* | "White mates"* | "Black mates"* | "resign"* | "result "*)
      problem "$number" "result claim \"$text\" (XBoard's game: $(position))"
      ;;
    *)
      # A thinking line: depth, score, time, nodes, then the principal variation.
      [[ $text =~ ^\ *([0-9]+)\ +-?[0-9]+\ +[0-9]+\ +[0-9]+\ +([a-h][1-8][a-h][1-8][qrbn]?) ]] || return 0
      local depth=${BASH_REMATCH[1]} first=${BASH_REMATCH[2]}
      if ((analyzing && await_search && depth <= previous_depth)); then
        judge_analysis=1 await_search=0
      fi
      previous_depth=$depth
      if ((judge_analysis)); then
        checked_lines=$((checked_lines + 1))
        is_legal "$first" ||
          problem "$number" "analysis line starts with $first, not legal for $(side_name "$(side_to_move)") in XBoard's game ($(position))"
      fi
      ;;
  esac
}

number=0
# XBoard may write one command in two writes; the debug file then has
# "usermove 123 >first : e2e4" on one line.
while IFS= read -r line; do
  number=$((number + 1))
  if [[ $line =~ ^[0-9]+\ \>first\ :\ (.*)$ ]]; then
    text=${BASH_REMATCH[1]}
    while [[ $text =~ ^(.*)\ [0-9]+\ \>first\ :\ (.*)$ ]]; do
      text="${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    done
    gui_command "$number" "${text%$'\r'}"
  elif [[ $line =~ ^[0-9]+\ \<first\ :\ (.*)$ ]]; then
    engine_line "$number" "${BASH_REMATCH[1]%$'\r'}"
  elif [[ $line =~ (Illegal\ move|Ignoring\ move\ out\ of\ turn|Ignoring\ extra\ move|False\ .*claim|Forfeit) ]]; then
    problem "$number" "XBoard: $line"
  fi
done <"$debug"
end_analysis "$number"

echo "checked moves=$checked_moves analysis_lines=$checked_lines"
((problems == 0))
