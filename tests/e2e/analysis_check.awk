# Reads XBoard's debug file from an analysis run, then the bridge's debug
# log, and checks what the first engine (the bridge) did. Prints
# "positions=N thinking=M stat01=S ..." and one "problem: ..." line per fault.
#
#   awk -f analysis_check.awk xboard.debug uxbridge.log
#
# Debug lines look like "<ms> >first : <command>" and "<ms> <first : <line>";
# the bridge's log has "from XBoard: <command>", "output to UCI: ...",
# "input from UCI: <line" and "sending to stdout: ...".
#
# No check here depends on how fast the machine is. Under protocol 1 XBoard
# steps through the game without waiting for the engine to start, so the
# positions it passes before the first thinking output are counted apart
# (started_late) instead of being faults. Whether the search ended on "exit"
# is read from the bridge's log: it must stop the engine and relay nothing
# after the engine's bestmove.

function is_thinking(text) {
  return text ~ /^ *-?[0-9]+ +-?[0-9]+ +-?[0-9]+ +[0-9]+( |$)/
}

function close_position() {
  if (analysing && positions > 0 && thinking_here == 0) {
    if (thinking == 0) started_late++
    else printf "problem: no thinking output for analysed position %d (%s)\n", positions, last_command
  }
  thinking_here = 0
}

BEGIN { editing = 0; analysing = 0; positions = 0; thinking = 0; stats = 0; dots = 0; exit_ms = -1
  started_late = 0; exits = 0; stopped = 0; after_end = 0 }

FILENAME == ARGV[1] && /^[0-9]+ >first : / {
  ms = $1 + 0
  text = $0
  sub(/^[0-9]+ >first : /, "", text)
  # Under protocol 2 a move comes as "usermove MOVE", which XBoard writes in
  # two parts: the debug file may show the second part's time stamp inside.
  sub(/^usermove ([0-9]+ >first : )?/, "", text)
  if (text == "analyze") { close_position(); analysing = 1; positions++; last_command = text; next }
  if (text == "exit") { close_position(); analysing = 0; exit_ms = ms; next }
  # Board editing ends with "." too; only a "." outside it asks for status.
  if (text == "edit") { editing = 1; next }
  if (text == ".") { if (editing) editing = 0; else dots++; next }
  if (analysing && text ~ /^[a-h][1-8][a-h][1-8]/) {
    close_position(); positions++; last_command = text; next
  }
  next
}

FILENAME == ARGV[1] && /^[0-9]+ <first : / {
  ms = $1 + 0
  text = $0
  sub(/^[0-9]+ <first : /, "", text)
  if (text ~ /^move /) printf "problem: move reply during analysis: %s\n", text
  if (text ~ /^stat01: /) stats++
  if (is_thinking(text)) {
    thinking++
    if (analysing) thinking_here++
  }
}

# The bridge's log: from "exit" on, the engine must be told to stop, and once
# its bestmove is in, no thinking line may reach XBoard.
FILENAME == ARGV[2] && /^from XBoard: <exit>/ { exits++; bridge_state = "exited"; next }
FILENAME == ARGV[2] && /^from XBoard: <analyze>/ { bridge_state = ""; next }
FILENAME == ARGV[2] && bridge_state == "exited" && /^output to UCI: stop/ { stopped++; bridge_state = "stopping"; next }
FILENAME == ARGV[2] && bridge_state == "stopping" && /^input from UCI: <bestmove/ { bridge_state = "ended"; next }
FILENAME == ARGV[2] && bridge_state == "ended" && /^sending to stdout: / {
  text = $0
  sub(/^sending to stdout: /, "", text)
  if (is_thinking(text)) { after_end++; printf "problem: thinking output after the search ended on exit: %s\n", text }
}

END {
  close_position()
  if (positions == 0) print "problem: XBoard never sent analyze"
  if (exit_ms < 0) print "problem: XBoard never sent exit"
  if (ARGC < 3) print "problem: no bridge log to check the end of the search"
  else if (exits == 0) print "problem: the bridge's log shows no exit"
  else if (stopped < exits) print "problem: the bridge did not stop the engine on exit"
  if (positions > 0 && thinking == 0) print "problem: no thinking output at all"
  if (dots > 0 && stats == 0) printf "problem: %d status requests and no stat01 reply\n", dots
  printf "positions=%d thinking=%d stat01=%d dots=%d started_late=%d\n", positions, thinking, stats, dots, started_late
}
