# Reads a PGN file as XBoard saves it and prints one line per game:
#   round<TAB>white<TAB>black<TAB>result<TAB>plies<TAB>reason
# "reason" is the last brace comment of the movetext, which is where XBoard
# states why the game ended ("White mates", "Black wins on time", ...).
# A game without a final result token gets the result "*".

function tag_value(line) {
  sub(/^\[[A-Za-z]+ "/, "", line)
  sub(/"\][ \t\r]*$/, "", line)
  return line
}

function flush_game(    text, reason, n, i, tok, plies, result) {
  if (!in_game) return
  text = movetext
  reason = ""
  # Remember the last comment, then drop all comments and variations.
  n = split(text, parts, "{")
  if (n > 1) {
    reason = parts[n]
    sub(/}.*/, "", reason)
  }
  gsub(/\{[^}]*\}/, " ", text)
  while (gsub(/\([^()]*\)/, " ", text) > 0) {}
  gsub(/\$[0-9]+/, " ", text)
  n = split(text, toks, /[ \t\r\n]+/)
  plies = 0
  result = "*"
  for (i = 1; i <= n; i++) {
    tok = toks[i]
    if (tok == "") continue
    if (tok == "1-0" || tok == "0-1" || tok == "1/2-1/2" || tok == "*") { result = tok; continue }
    sub(/^[0-9]+\.+/, "", tok)
    if (tok == "") continue
    plies++
  }
  if (tag_result != "" && tag_result != result) result = result "|" tag_result
  gsub(/[\t\n\r]/, " ", reason)
  printf "%s\t%s\t%s\t%s\t%d\t%s\n", round, white, black, result, plies, reason
  in_game = 0
}

/^\[Event / { flush_game(); in_game = 1; movetext = ""; white = black = round = tag_result = ""; next }
/^\[White / { white = tag_value($0); next }
/^\[Black / { black = tag_value($0); next }
/^\[Round / { round = tag_value($0); next }
/^\[Result / { tag_result = tag_value($0); next }
/^\[/ { next }
{ if (in_game) movetext = movetext " " $0 }
END { flush_game() }
