#!/bin/bash
# PyChess's own engine layer (Debian's pychess package, its Python modules
# driven by pychess_session.py, no window) adds the bridge as a user would,
# plays a timed game through it against Fairy-Max and analyses a position it
# sets up.
#
#   pychess_check.sh BRIDGE_BINARY OUTDIR
#
# The bridge runs from OUTDIR/engine with a configuration file for Stockfish
# and keeps its debug logs there (uxbridge.log.game, uxbridge.log.analysis).
# Exits 77 (skipped) when PyChess, Stockfish or Fairy-Max is missing.

set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xboard_lib.sh
source "$here/xboard_lib.sh"

(($# == 2)) || {
  echo "usage: $0 BRIDGE_BINARY OUTDIR" >&2
  exit 2
}
bridge=$(readlink -f "$1")
out=$2
[[ -x "$bridge" ]] || xb_die "bridge binary not executable: $1"
for tool in /usr/games/stockfish /usr/games/fairymax timeout; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "SKIP: $tool is not installed" >&2
    exit 77
  }
done
# Debian's Python modules import only under Debian's own interpreter.
/usr/bin/python3 -c 'import gi, pychess.Players.engineNest' >/dev/null 2>&1 || {
  echo "SKIP: PyChess's modules do not import under /usr/bin/python3" >&2
  exit 77
}

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "${out:?}/home" "${out:?}/engine"
mkdir -p "$out/home" "$out/engine"
ln -s "$bridge" "$out/engine/uxbridge"
xb_write_rc uxbridge "$out/engine"

trap xb_cleanup EXIT
# No /usr/games on PATH: PyChess would otherwise add every engine it knows
# (and wait a minute for those that do not answer), not only the two here.
# No display: the engine layer needs none.
(cd "$out" && exec env -u DISPLAY HOME="$out/home" PATH=/usr/bin:/bin \
  UXBRIDGE_E2E_TAG="$XB_TAG" timeout -k 5 600 /usr/bin/python3 "$here/pychess_session.py" \
  "$out/engine/uxbridge" /usr/games/fairymax) >"$out/session.out" 2>&1
status=$?
grep -v -E '^$|Gtk-CRITICAL' "$out/session.out"
((status == 0)) || xb_fail "the PyChess session ended with status $status"
xb_reap_leftovers 5
verdict=PASS
((${#XB_FAILURES[@]} > 0)) && verdict=FAIL
echo "SUMMARY pychess_check: $verdict failures=${#XB_FAILURES[@]}"
[[ $verdict == PASS ]]
