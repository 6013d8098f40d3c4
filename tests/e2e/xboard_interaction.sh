#!/bin/bash
# A person plays the bridge (driving Debian's Stockfish) in the real XBoard,
# headless under Xvfb, and uses the menus while the engine thinks or ponders.
# xdotool types the person's moves into XBoard's move type-in box and presses
# the menus' keys: Ctrl-W Machine White, Ctrl-B Machine Black, Ctrl-X Retract
# Move, Ctrl-A Analysis Mode, Ctrl-E Edit Game, Ctrl-N New Game, Ctrl-Q Exit.
#
#   xboard_interaction.sh BRIDGE_BINARY OUTDIR [all|SCENARIO...]
#
# Scenarios, each from a new game with the person playing White, pondering on
# and 30 s + 1 s a move for each side (the engine thinks a few seconds):
#   switch-sides   1. e4, the engine answers and ponders; Machine White: the
#                  engine must play White's second move; it ponders again;
#                  Machine Black: it must play Black's second move
#   retract        1. e4, the engine answers and ponders; Retract Move; the
#                  person looks at the board for a few seconds (the engine must
#                  not move), then plays 1. d4, which the engine answers
#   analysis       1. e4, the engine answers and ponders; Analysis Mode: every
#                  analysis line must start with a move for White in the
#                  position after 1. e4 and the engine's answer
#   new-game       1. e4 and New Game while the engine thinks about it; then
#                  1. d4 in the new game, which the engine answers
#
# The person waits for events in XBoard's debug file (the engine's move, its
# pondering output, the answer to XBoard's ping), each with a deadline. The
# verdict comes from XBoard's own debug file (tests/e2e/xboard_referee.sh
# rebuilds XBoard's game from it and judges every engine move and analysis
# line with Stockfish's list of legal moves) and from XBoard's messages: any
# illegal move, move for the wrong side or out of turn, analysis line for
# another position, result claim or forfeit fails the scenario it happened in,
# and the script prints the debug file's lines around it.

set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xboard_lib.sh
source "$here/xboard_lib.sh"

all_scenarios=(switch-sides retract analysis new-game)
usage() {
  echo "usage: $0 BRIDGE_BINARY OUTDIR [all|${all_scenarios[*]// /|}...]" >&2
  exit 2
}

(($# >= 2)) || usage
bridge=$(readlink -f "$1")
out=$2
shift 2
scenarios=("$@")
[[ ${#scenarios[@]} -eq 0 || ${scenarios[0]} == all ]] && scenarios=("${all_scenarios[@]}")
for scenario in "${scenarios[@]}"; do
  [[ " ${all_scenarios[*]} " == *" $scenario "* ]] || usage
done
[[ -x "$bridge" ]] || xb_die "bridge binary not executable: $bridge"
xb_require_tools /usr/games/stockfish xdotool

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}/home" "${out:?}/engine"
rm -f "$out/xboard.debug" "$out/xboard.out" "$out/scenarios.txt"
mkdir -p "$out/home" "$out/engine"
xb_write_rc "$bridge" "$out/engine"
bridge_log="$out/engine/$(xb_log_name "$bridge")"
debug=$out/xboard.debug

# The longest wait for one event: a move at this clock takes a few seconds.
patience=30
limit=$((30 + ${#scenarios[@]} * 60))

debug_lines() { wc -l <"$debug" 2>/dev/null || echo 0; }

# Whether a line matching ERE comes after line FROM of the debug file within
# SECONDS; sets FOUND to its line number.
FOUND=0
appears() {
  local from=$1 pattern=$2 seconds=$3 deadline hit
  deadline=$(($(date +%s) + seconds))
  while :; do
    hit=$(tail -n "+$((from + 1))" "$debug" 2>/dev/null | grep -n -m1 -E -- "$pattern" | cut -d: -f1)
    if [[ -n "$hit" ]]; then
      FOUND=$((from + hit))
      return 0
    fi
    (($(date +%s) < deadline)) && kill -0 "$XB_TIMEOUT_PID" 2>/dev/null || return 1
    sleep 0.1
  done
}

# The same for an event the person needs to go on: its absence fails.
await() {
  appears "$1" "$2" "$3" && return 0
  xb_fail "$current: no $4 within ${3}s (after debug line $1)"
  return 1
}

engine_move='^[0-9]+ <first : move '

window=""
# The person's keys go to XBoard's board window, focused before each action
# (a message box XBoard opens may have taken the focus).
press() {
  xdotool windowfocus "$window" key --clearmodifiers "$1" || xb_fail "$current: xdotool could not press $1"
}

# Typing a letter on the board opens XBoard's move type-in box; Return enters
# the move. Waits until XBoard has sent it to the engine; sets FOUND. On a
# busy machine the first keys may reach the board before the box is up: the
# person then closes the box and types the move once more.
play() {
  local move=$1 from sent
  sent="^[0-9]+ >first : (usermove [0-9]+ >first : |usermove )?$move\$"
  from=$(debug_lines)
  type_move "$move"
  appears "$from" "$sent" 5 && return 0
  xdotool key Escape
  type_move "$move"
  await "$from" "$sent" 10 "usermove $move from XBoard"
}

# (xdotool's "type" takes the rest of its command line as the text.)
type_move() {
  { xdotool windowfocus "$window" type --delay 60 "$1" && xdotool key Return; } ||
    xb_fail "$current: xdotool could not type $1"
}

# Presses New Game and waits until the engine answered the ping XBoard sends
# after "new": everything after that belongs to the new game.
new_game() {
  local from
  from=$(debug_lines)
  press ctrl+n
  await "$from" '^[0-9]+ >first : new$' 10 "\"new\" after New Game" || return 1
  await "$FOUND" '^[0-9]+ >first : ping [0-9]+$' 10 "ping after \"new\"" || return 1
  local ping
  ping=$(sed -n "${FOUND}s/.*ping //p" "$debug")
  await "$FOUND" "^[0-9]+ <first : pong $ping\$" "$patience" "pong $ping"
}

# Waits for the engine's move after line FROM and then for its pondering
# output (a thinking line after the move, 10 plies deep, so that the lines
# written after this one all have a greater depth until the search ends);
# sets FOUND to the move's line.
await_move_and_ponder() {
  local from=$1 move_line
  await "$from" "$engine_move" "$patience" "move from the engine" || return 1
  move_line=$FOUND
  await "$move_line" '^[0-9]+ <first : +[1-9][0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ ' "$patience" \
    "pondering output after the engine's move" || return 1
  FOUND=$move_line
}

scenario_switch_sides() {
  play e2e4 || return
  await_move_and_ponder "$FOUND" || return
  local from
  from=$(debug_lines)
  press ctrl+w
  await "$from" '^[0-9]+ >first : go$' 10 "go after Machine White" || return
  await_move_and_ponder "$FOUND" || return
  from=$(debug_lines)
  press ctrl+b
  await "$from" '^[0-9]+ >first : go$' 10 "go after Machine Black" || return
  await "$FOUND" "$engine_move" "$patience" "move from the engine after Machine Black"
}

scenario_retract() {
  play e2e4 || return
  await_move_and_ponder "$FOUND" || return
  local from
  from=$(debug_lines)
  press ctrl+x
  await "$from" '^[0-9]+ >first : (remove|undo)$' 10 "remove after Retract Move" || return
  # The person looks at the board for a few seconds: a move the engine makes
  # now would be for the person's side (the referee judges it).
  appears "$FOUND" "$engine_move" 6 || true
  play d2d4 || return
  await "$FOUND" "$engine_move" "$patience" "move from the engine after 1. d4"
}

scenario_analysis() {
  play e2e4 || return
  await_move_and_ponder "$FOUND" || return
  local from
  from=$(debug_lines)
  press ctrl+a
  await "$from" '^[0-9]+ >first : analyze$' 10 "analyze after Analysis Mode" || return
  # The person reads the analysis for a second of the engine's time (a
  # thinking line's third field, in centiseconds).
  await "$FOUND" '^[0-9]+ <first : +[0-9]+ +-?[0-9]+ +[1-9][0-9]{2,} +[0-9]+ ' "$patience" \
    "analysis line after a second of analysis" || return
  from=$(debug_lines)
  press ctrl+e
  await "$from" '^[0-9]+ >first : exit$' 10 "exit after Edit Game"
}

scenario_new_game() {
  play e2e4 || return
  local thinking_from=$FOUND
  press ctrl+n
  await "$thinking_from" '^[0-9]+ >first : new$' 10 "\"new\" after New Game" || return
  # The engine must still have been thinking when XBoard sent "force".
  if sed -n "$((thinking_from + 1)),${FOUND}p" "$debug" |
    grep -m1 -E "$engine_move|^[0-9]+ >first : force\$" | grep -qE "$engine_move"; then
    xb_fail "$current: the engine moved before New Game was pressed; the scenario did not happen"
    return
  fi
  await "$FOUND" '^[0-9]+ >first : ping [0-9]+$' 10 "ping after \"new\"" || return
  local ping
  ping=$(sed -n "${FOUND}s/.*ping //p" "$debug")
  await "$FOUND" "^[0-9]+ <first : pong $ping\$" "$patience" "pong $ping" || return
  play d2d4 || return
  await "$FOUND" "$engine_move" "$patience" "move from the engine after 1. d4"
}

trap xb_cleanup EXIT
xb_start_xvfb "$out"
started=$(date +%s)
xb_start_xboard "$out" "$limit" -fcp "\"$bridge\" debug" -fd "$out/engine" \
  -ponder -tc 0:30 -inc 1 "${XB_COMMON_OPTIONS[@]}"

current="start-up"
# XBoard is ready for the person once the engine answered its first ping.
if await 0 '^[0-9]+ <first : pong [0-9]+$' "$patience" "pong from the engine after start-up"; then
  for ((i = 0; i < 100; i++)); do
    window=$(xdotool search --onlyvisible --name '^xboard' 2>/dev/null | head -n1)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || xb_fail "XBoard's window did not appear"
fi

# Scenario name and the debug file's first line of each, for the verdict.
: >"$out/scenarios.txt"
first=1
for scenario in "${scenarios[@]}"; do
  [[ -n "$window" ]] || break
  current=$scenario
  failures_before=${#XB_FAILURES[@]}
  echo "$scenario $(($(debug_lines) + 1))" >>"$out/scenarios.txt"
  echo "scenario $scenario"
  # Each scenario starts from a new game (XBoard's first game is new).
  if ((first == 0)); then
    new_game || continue
  fi
  first=0
  "scenario_${scenario//-/_}"
  ((${#XB_FAILURES[@]} == failures_before)) || echo "  (the person could not finish $scenario)"
done
# Exit from the menu; XBoard then sends "quit". A message box left open may
# keep XBoard from reading the key: it is then ended by SIGTERM, upon which
# it also sends "quit".
current="exit"
[[ -n "$window" ]] && press ctrl+q
for ((i = 0; i < 100; i++)); do
  kill -0 "$XB_TIMEOUT_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$XB_TIMEOUT_PID" 2>/dev/null; then
  [[ -n "$window" ]] && xb_fail "XBoard did not exit on Ctrl-Q"
  xboard_pid=$(xb_xboard_pid)
  [[ -n "$xboard_pid" ]] && kill -TERM "$xboard_pid"
fi
xb_wait_xboard
seconds=$(($(date +%s) - started))
xb_reap_leftovers 5
xb_stop_xvfb

((XB_STATUS == 124 || XB_STATUS == 137)) && xb_fail "XBoard had to be ended by timeout (${limit}s)"
grep -q '>first : quit$' "$debug" 2>/dev/null || xb_fail "XBoard never sent quit to the bridge"

# The referee's problems, each under the scenario whose debug lines hold it.
scenario_of() {
  local number=$1 name="start-up" start
  while read -r scenario start; do
    ((number >= start)) && name=$scenario
  done <"$out/scenarios.txt"
  echo "$name"
}

# The debug file's protocol lines before and after line N: the last commands
# and moves before it, the two thinking lines before it and a few lines after.
excerpt() {
  awk -v n="$1" '
    function thinking(line) { return line ~ /^[0-9]+ <first : +[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ / }
    !/^[0-9]+ [<>]first : ./ && NR != n { next }
    NR < n {
      if (!thinking($0)) { keep[++kept] = NR; text[NR] = $0 }
      else { last2 = last1; last1 = NR; text[NR] = $0 }
      next
    }
    NR == n {
      for (i = (kept > 8 ? kept - 7 : 1); i <= kept; i++) show[keep[i]] = 1
      if (last2) show[last2] = 1
      if (last1) show[last1] = 1
      for (line in show) order[++count] = line + 0
      for (i = 1; i <= count; i++)
        for (j = i + 1; j <= count; j++)
          if (order[j] < order[i]) { t = order[i]; order[i] = order[j]; order[j] = t }
      for (i = 1; i <= count; i++) printf "       %s\n", text[order[i]]
      printf "    >> %s\n", $0
      next
    }
    { printf "       %s\n", $0; if (++after == 4) exit }' "$debug"
}

declare -A scenario_problems
referee=$(bash "$here/xboard_referee.sh" "$debug" /usr/games/stockfish)
(($? == 2)) && xb_fail "the referee could not judge $debug"
while IFS=$'\t' read -r number text; do
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    counts=$number
    continue
  fi
  scenario=$(scenario_of "$number")
  count=$((${scenario_problems[$scenario]:-0} + 1))
  scenario_problems[$scenario]=$count
  ((count <= 3)) && xb_fail "$scenario: debug line $number: $text"
  if ((count == 1)); then
    echo "--- $scenario, around debug line $number of $debug:" >&2
    excerpt "$number" >&2
  fi
done <<<"$referee"
for scenario in "${!scenario_problems[@]}"; do
  count=${scenario_problems[$scenario]}
  ((count > 3)) && xb_fail "$scenario: $((count - 3)) more problems of the same kind"
done

xb_check_logs "$out" "$bridge_log"
xb_check_protocol2 "$out"
[[ -f "$bridge_log" ]] || xb_fail "the bridge wrote no log ($bridge_log)"

verdict=PASS
((${#XB_FAILURES[@]} > 0)) && verdict=FAIL
echo "SUMMARY xboard_interaction ${scenarios[*]}: $verdict ${counts:-} seconds=$seconds failures=${#XB_FAILURES[@]}"
[[ $verdict == PASS ]]
