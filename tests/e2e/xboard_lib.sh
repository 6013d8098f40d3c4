# shellcheck shell=bash
# Variables set here are read by the scripts that source this file.
# shellcheck disable=SC2034

# Shared helpers for the scripts that run the real XBoard against the bridge.
# Sourced, not executed. Everything started here is recorded by pid or tagged
# through the environment, so that only our own processes are ever ended.

XB_FAILURES=()
XB_XVFB_PID=""
XB_TIMEOUT_PID=""
XB_TAG="uxbridge-e2e-$$-$(date +%s%N)"
XBOARD=${XBOARD:-/usr/games/xboard}
XVFB=${XVFB:-Xvfb}

xb_fail() {
  XB_FAILURES+=("$*")
  echo "FAIL: $*" >&2
}

xb_die() {
  echo "ERROR: $*" >&2
  exit 2
}

# Exit status 77 tells CTest that the test was skipped.
xb_require_tools() {
  local tool
  for tool in "$XBOARD" "$XVFB" timeout awk "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed" >&2
      exit 77
    fi
  done
}

# The bridge reads "<base name>.rc" from its working directory.
xb_rc_name() {
  local base
  base=$(basename "$1")
  echo "${base%%.*}.rc"
}

xb_log_name() {
  local base
  base=$(basename "$1")
  echo "${base%%.*}.log"
}

# Writes a configuration file for a weak, fast Stockfish into DIR.
xb_write_rc() {
  local bridge=$1 dir=$2
  mkdir -p "$dir"
  {
    echo "exe=${UXBRIDGE_E2E_ENGINE:-stockfish}"
    echo "dir=${UXBRIDGE_E2E_ENGINE_DIR:-/usr/games}"
    echo "hash=16"
    echo "threads=1"
  } >"$dir/$(xb_rc_name "$bridge")"
}

xb_start_xvfb() {
  local out=$1 i
  rm -f "$out/display"
  "$XVFB" -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$out/display" \
    >"$out/xvfb.log" 2>&1 &
  XB_XVFB_PID=$!
  for ((i = 0; i < 100; i++)); do
    if [[ -s "$out/display" ]] && grep -q '^[0-9]' "$out/display"; then
      DISPLAY=":$(head -n1 "$out/display")"
      export DISPLAY
      return 0
    fi
    kill -0 "$XB_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  xb_die "Xvfb did not report a display (see $out/xvfb.log)"
}

xb_stop_xvfb() {
  [[ -n "$XB_XVFB_PID" ]] || return 0
  kill "$XB_XVFB_PID" 2>/dev/null
  wait "$XB_XVFB_PID" 2>/dev/null
  XB_XVFB_PID=""
}

# Processes still alive that carry our tag (zombies excluded).
xb_tagged_pids() {
  local environ pid state
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    grep -qz "^UXBRIDGE_E2E_TAG=$XB_TAG\$" "$environ" 2>/dev/null || continue
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)
    [[ -n "$state" && "$state" != "Z" ]] && echo "$pid"
  done
}

# Waits up to SECONDS for our tagged processes to end; reports and ends the rest.
xb_reap_leftovers() {
  local seconds=$1 i pids
  for ((i = 0; i < seconds * 10; i++)); do
    pids=$(xb_tagged_pids)
    [[ -z "$pids" ]] && return 0
    sleep 0.1
  done
  for pid in $pids; do
    xb_fail "process left running after XBoard ended: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    kill -KILL "$pid" 2>/dev/null
  done
}

xb_cleanup() {
  local pids
  if [[ -n "$XB_TIMEOUT_PID" ]] && kill -0 "$XB_TIMEOUT_PID" 2>/dev/null; then
    kill -TERM "$XB_TIMEOUT_PID" 2>/dev/null
  fi
  mapfile -t pids < <(xb_tagged_pids)
  ((${#pids[@]} > 0)) && kill -KILL "${pids[@]}" 2>/dev/null
  xb_stop_xvfb
}

# The child process of timeout(1), that is XBoard itself.
xb_xboard_pid() {
  local stat_file stat fields
  for stat_file in /proc/[0-9]*/stat; do
    stat=$(<"$stat_file") 2>/dev/null || continue
    read -ra fields <<<"${stat##*) }" # state, parent, ...
    if [[ "${fields[1]:-}" == "$XB_TIMEOUT_PID" ]]; then
      stat_file=${stat_file#/proc/}
      echo "${stat_file%/stat}"
      return 0
    fi
  done
}

# Starts XBoard in the background under timeout(1); OUT gets xboard.out.
# Sets XB_TIMEOUT_PID.
xb_start_xboard() {
  local out=$1 limit=$2
  shift 2
  (cd "$out" && exec env HOME="$out/home" UXBRIDGE_E2E_TAG="$XB_TAG" \
    timeout -k 5 "$limit" "$XBOARD" "$@") >"$out/xboard.out" 2>&1 &
  XB_TIMEOUT_PID=$!
}

# Waits for XBoard to end; sets XB_STATUS (124 when timeout(1) ended it).
xb_wait_xboard() {
  wait "$XB_TIMEOUT_PID"
  XB_STATUS=$?
  XB_TIMEOUT_PID=""
}

# Options every run shares: no settings file, no sound, no pop-ups, a debug
# file with every line each engine read and wrote.
XB_COMMON_OPTIONS=(-saveSettingsOnExit false -soundProgram "" -xexit -debug
  -nameOfDebugFile xboard.debug -engineDebugOutput 1 -sn fairymax)

# Faults XBoard reports about an engine, and faults the bridge logs itself.
xb_check_logs() {
  local out=$1 bridge_log=$2 pattern hits
  pattern='Error writing to|Error reading from|Failed to start|exited unexpectedly|'
  pattern+='[Ff]orfeit|[Ii]llegal move|disconnect|[Ff]alse [a-z -]*claim|'
  pattern+='Read from Pipe|chess program.*(died|crashed|killed)'
  # Once XBoard has sent quit, the bridge may report its engine's end.
  for file in "$out/xboard.debug" "$out/xboard.out"; do
    [[ -f "$file" ]] || continue
    hits=$(sed '/>first : quit$/q' "$file" | grep -E "$pattern" | head -n5)
    [[ -n "$hits" ]] && xb_fail "$(basename "$file") reports: $hits"
  done
  if [[ -f "$bridge_log" ]]; then
    hits=$(grep -E 'ERROR in output to UCI|abandoned' "$bridge_log" | head -n3)
    [[ -n "$hits" ]] && xb_fail "bridge log reports: $hits"
  fi
  return 0
}

# The engine's "id name", as a UCI engine announces it.
xb_engine_id_name() {
  printf 'uci\nquit\n' | timeout 20 "$1" 2>/dev/null | sed -n 's/^id name //p' | tr -d '\r' | head -n1
}

# Protocol 2 as XBoard saw it: the features ended with done=1 before XBoard's
# first "new" (so XBoard did not wait out its 10 s), no SIGINT, no error
# message from the bridge. Sets XB_START_WAIT_MS, the time from "xboard" to
# the first "new" (XBoard waits 10 s there for an engine without features).
xb_check_protocol2() {
  local debug=$1/xboard.debug hits
  XB_START_WAIT_MS=$(awk '/>first : xboard$/ && !s { s = $1 } />first : new$/ && s { print $1 - s; exit }' "$debug")
  awk '/<first : feature .*done=1/ { done = 1 } />first : new$/ { exit !done } END { }' "$debug" ||
    xb_fail "XBoard sent \"new\" before the bridge's \"feature done=1\" (waited ${XB_START_WAIT_MS:-?} ms)"
  grep -q '<first : feature .*done=1' "$debug" || xb_fail "no \"feature done=1\" from the bridge"
  hits=$(grep -c '^Interrupting first' "$debug")
  ((hits == 0)) || xb_fail "XBoard interrupted the bridge $hits times (SIGINT)"
  hits=$(sed '/>first : quit$/q' "$debug" | grep -E '<first : (Error|tellusererror)' | head -n3)
  [[ -z "$hits" ]] || xb_fail "the bridge reported: $hits"
  return 0
}

xb_summary() {
  local label=$1 games=$2 plies=$3 seconds=$4
  local verdict=PASS
  ((${#XB_FAILURES[@]} > 0)) && verdict=FAIL
  echo "SUMMARY $label: $verdict games=$games plies=$plies seconds=$seconds failures=${#XB_FAILURES[@]}"
  [[ $verdict == PASS ]]
}
