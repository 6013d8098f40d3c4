# Reads XBoard's debug file from an analysis run and checks what the first
# engine (the bridge) did. Prints "positions=N thinking=M stat01=S" on success
# and one "problem: ..." line per fault found.
#
# Debug lines look like "<ms> >first : <command>" and "<ms> <first : <line>".

function is_thinking(text) {
  return text ~ /^ *-?[0-9]+ +-?[0-9]+ +-?[0-9]+ +[0-9]+( |$)/
}

function close_position() {
  if (analysing && positions > 0 && thinking_here == 0)
    printf "problem: no thinking output for analysed position %d (%s)\n", positions, last_command
  thinking_here = 0
}

BEGIN { editing = 0; analysing = 0; positions = 0; thinking = 0; stats = 0; dots = 0; exit_ms = -1 }

/^[0-9]+ >first : / {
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

/^[0-9]+ <first : / {
  ms = $1 + 0
  text = $0
  sub(/^[0-9]+ <first : /, "", text)
  if (text ~ /^move /) printf "problem: move reply during analysis: %s\n", text
  if (text ~ /^stat01: /) stats++
  if (is_thinking(text)) {
    thinking++
    if (analysing) thinking_here++
    # The engine has had a moment to stop; later thinking means it still runs.
    if (exit_ms >= 0 && ms > exit_ms + 1000)
      printf "problem: thinking output %d ms after exit: %s\n", ms - exit_ms, text
  }
}

END {
  close_position()
  if (positions == 0) print "problem: XBoard never sent analyze"
  if (exit_ms < 0) print "problem: XBoard never sent exit"
  if (dots > 0 && stats == 0) printf "problem: %d status requests and no stat01 reply\n", dots
  printf "positions=%d thinking=%d stat01=%d dots=%d\n", positions, thinking, stats, dots
}
