#!/usr/bin/python3
"""PyChess's own engine layer, without a window, drives the bridge.

    pychess_session.py BRIDGE_COMMAND FAIRYMAX_COMMAND

As a user adding an engine would: PyChess's check that a program speaks
UCI or XBoard, then its engine discovery with default settings. Then a
timed game between the bridge and Fairy-Max, and an analysis of a position
PyChess sets up. Prints what it saw and exits 0 when everything passed.
Needs Debian's python3 (PyChess's modules import only there) and HOME
pointing at a scratch folder.
"""

import asyncio
import builtins
import os
import shutil
import sys
import time

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib  # noqa: E402

builtins.__dict__.setdefault("_", lambda text: text)
builtins.__dict__.setdefault("ngettext", lambda one, many, n: one if n == 1 else many)

from pychess.Players.engineNest import discoverer, is_cecp, is_uci  # noqa: E402
from pychess.System import conf  # noqa: E402
from pychess.Utils.Board import Board  # noqa: E402
from pychess.Utils.GameModel import GameModel  # noqa: E402
from pychess.Utils.Move import parseAny  # noqa: E402
from pychess.Utils.TimeModel import TimeModel  # noqa: E402
from pychess.Utils.const import (  # noqa: E402
    ANALYZING, BLACK, BLACKWON, DRAW, WHITE, WHITEWON, reprResult)
from pychess.Utils.logic import validate  # noqa: E402
from pychess.Variants.normal import NormalBoard  # noqa: E402

GAME_SECONDS = 10
GAME_GAIN = 1
STALL_SECONDS = 60
# A middlegame with Black to move, so the set-up position must carry its side.
ANALYSIS_FEN = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 5 4"

failures = []
STARTED = time.monotonic()


def note(*words):
    print("%6.1f s" % (time.monotonic() - STARTED), *words, flush=True)


def fail(text):
    failures.append(text)
    print("FAIL:", text, flush=True)


def pump_glib(loop):
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    loop.call_later(0.01, pump_glib, loop)


async def wait_for_signal(gobject, signal, timeout):
    future = asyncio.get_event_loop().create_future()

    def handler(_source, *args):
        if not future.done():
            future.set_result(args)

    handler_id = gobject.connect(signal, handler)
    try:
        return await asyncio.wait_for(future, timeout)
    finally:
        gobject.disconnect(handler_id)


async def discover(bridge, fairymax):
    # PyChess's "Add engine" check runs the program twice, five seconds each.
    if is_uci([bridge]):
        fail("PyChess took the bridge for a UCI engine")
    if not is_cecp([bridge]):
        fail("PyChess's check found no \"feature ... done=1\" from the bridge")
    note("PyChess's checks done")
    discoverer.addEngine("uxbridge", bridge, "xboard", None, None)
    # An entry from Fairy-Max's plugin file has no command; PyChess drops it.
    if discoverer.getEngineByName("fairymax") is not None:
        discoverer.removeEngine("fairymax")
    discoverer.addEngine("fairymax", fairymax, "xboard", None, None)
    discoverer.discover()
    await wait_for_signal(discoverer, "all_engines_discovered", 120)
    engine = discoverer.getEngineByName("uxbridge")
    if engine is None:
        fail("the bridge was dropped from PyChess's engine list")
        return None, discoverer.getEngineByName("fairymax")
    names = [option["name"] for option in engine.get("options", [])]
    note("discovered:", engine["name"], "analyze" if engine.get("analyze") else "no analyze",
         "options:", ", ".join(names))
    if not engine.get("analyze"):
        fail("PyChess does not offer the bridge for analysis")
    engine["args"] = ["debug"]  # from here on the bridge keeps its debug log
    return engine, discoverer.getEngineByName("fairymax")


async def wait_for_game(model, ended):
    """Waits for the end of the game as long as plies keep coming: a side that
    makes no move within STALL_SECONDS (more than either clock can hold at this
    time control) has hung. Returns the end's reason, or None on a hang."""
    plies = {"count": 0, "at": time.monotonic()}

    def on_ply(_model, ply):
        plies["count"] = ply
        plies["at"] = time.monotonic()

    handler_id = model.connect("game_changed", on_ply)
    try:
        while True:
            done, _ = await asyncio.wait([ended], timeout=1)
            if done:
                (reason,) = ended.result()
                return reason
            if time.monotonic() - plies["at"] > STALL_SECONDS:
                fail("no move for %d s after ply %d" % (STALL_SECONDS, plies["count"]))
                ended.cancel()
                return None
    finally:
        model.disconnect(handler_id)


def reason_name(reason):
    from pychess.Utils import const
    names = [name for name, value in vars(const).items()
             if value == reason and name.startswith(("WON_", "DRAW_", "WHITE_", "BLACK_"))]
    return names[0] if names else str(reason)


async def play(engine, fairymax):
    # Fairy-Max plays weaker (PyChess's level 6: depth 6, a short clock of its
    # own) so that the game ends in a few dozen plies; the bridge plays at full
    # strength with pondering.
    players = [
        await discoverer.initPlayerEngine(engine, WHITE, 20, NormalBoard, GAME_SECONDS, GAME_GAIN),
        await discoverer.initPlayerEngine(fairymax, BLACK, 6, NormalBoard, GAME_SECONDS, GAME_GAIN),
    ]
    model = GameModel(TimeModel(GAME_SECONDS, GAME_GAIN))
    model.setPlayers(players)
    ended = asyncio.ensure_future(wait_for_signal(model, "game_ended", None))
    model.start()
    reason = await wait_for_game(model, ended)
    if reason is None:
        note("moves so far:", " ".join(str(move) for move in model.moves))
        log = os.path.join(engine["workingDirectory"], "uxbridge.log")
        if os.path.exists(log):
            with open(log, errors="replace") as text:
                note("the end of the bridge's log:\n" + "".join(text.readlines()[-40:]))
        try:
            model.end(DRAW, 0)
        except Exception as error:  # PyChess's own end fails on Python 3.11
            note("PyChess could not end the game:", error)
        return
    bridge_name = repr(players[0])
    note("game: %s - %s %s after %d plies (%s)" % (
        bridge_name, repr(players[1]), reprResult[model.status], len(model.moves),
        reason_name(reason)))
    if model.status not in (WHITEWON, BLACKWON, DRAW):
        fail("the game has no result")
    from pychess.Utils.const import (BLACK_ENGINE_DIED, WHITE_ENGINE_DIED, WON_ADJUDICATION,
                                     WON_CALLFLAG)
    if reason in (WHITE_ENGINE_DIED, BLACK_ENGINE_DIED):
        fail("an engine died")
    if reason == WON_ADJUDICATION:
        fail("a move was refused (adjudicated)")
    if reason == WON_CALLFLAG and model.status == BLACKWON:
        fail("the bridge lost on time")
    if len(model.moves) < 10:
        fail("the game ended after only %d plies" % len(model.moves))


async def analyse(engine):
    analyzer = await discoverer.initAnalyzerEngine(engine, ANALYZING, NormalBoard)
    event = asyncio.Event()
    analyzer.start(event, set())
    await event.wait()
    await analyzer.ready_moves_event.wait()
    board = Board(setup=ANALYSIS_FEN)
    lines = []

    def on_analyze(_engine, analysis):
        if analysis:
            lines.append(analysis[0])

    analyzer.connect("analyze", on_analyze)
    analyzer.setBoard(board)
    for _ in range(200):
        if len(lines) >= 3:
            break
        await asyncio.sleep(0.1)
    analyzer.kill(0)
    if not lines:
        fail("the analysis showed nothing")
        return
    ply, moves, score, depth, _nps = lines[-1]
    note("analysis: depth %s score %s pv %s" % (depth, score, " ".join(moves)))
    try:
        first = parseAny(board, moves[0])
        if not validate(board, first):
            fail("the analysis's first move %s is illegal in the position set up" % moves[0])
    except Exception as error:  # a move PyChess cannot even read
        fail("the analysis's first move %s is unreadable: %s" % (moves[0], error))


def keep_log(engine, part, refused):
    """Keeps the bridge's log of one part (each start of the bridge begins it
    afresh) and fails on lines the bridge sent PyChess that mean a refusal."""
    log = os.path.join(engine["workingDirectory"], "uxbridge.log")
    if not os.path.exists(log):
        fail("the bridge wrote no log in %s" % engine["workingDirectory"])
        return
    shutil.copy(log, log + "." + part)
    with open(log, errors="replace") as text:
        for line in text:
            if line.startswith(tuple("sending to stdout: " + word for word in refused)):
                fail("%s: the bridge answered %s" % (part, line.strip()))


async def main(bridge, fairymax):
    conf.set("book_depth_max", 4)  # a few book moves: PyChess sets them up with setboard
    engine, fairymax_engine = await discover(bridge, fairymax)
    if not fairymax_engine:
        fail("PyChess lost Fairy-Max: %s" % [e["name"] for e in discoverer.getEngines()])
    if engine and fairymax_engine:
        await play(engine, fairymax_engine)
        keep_log(engine, "game", ["Error", "tellusererror"])
    if engine:
        await analyse(engine)
        # PyChess ends an analysis with an empty board on purpose: the
        # bridge's "tellusererror" for it is expected (PyChess hides it).
        keep_log(engine, "analysis", ["Error"])


def run():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    loop = asyncio.SelectorEventLoop()
    asyncio.set_event_loop(loop)
    pump_glib(loop)
    loop.run_until_complete(main(sys.argv[1], sys.argv[2]))
    print("SUMMARY pychess:", "FAIL" if failures else "PASS", "failures=%d" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    run()
