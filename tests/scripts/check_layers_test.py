#!/usr/bin/env python3
"""scripts/check_layers on a small tree (check_layers/) with one upward include and one circle:
both must be reported with their files and lines, nothing else, and each can be let pass."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check_layers")
FIXTURE = os.path.join(HERE, "check_layers")


def run(*args, env=None):
    done = subprocess.run([sys.executable, SCRIPT, "--root", FIXTURE, *args], capture_output=True, text=True,
                          env={**os.environ, "VELMIRA_LAYER_EXCEPTIONS": "", **(env or {})})
    return done.returncode, done.stdout, done.stderr


def expect(condition, message, output):
    if not condition:
        print(f"FAIL: {message}\n--- output ---\n{output}")
        sys.exit(1)


def main():
    code, out, err = run()
    expect(code == 1, "the tree breaks the layers, so the check fails", out + err)
    expect("game/rules/model/cell.h:3: includes game/stage/stage_play.h: rules includes stage, a layer above it" in err,
           "the upward include is named with its file, line and rule", err)
    expect("folders of one layer include each other in a circle: game/screens/lobby -> game/screens/popups -> "
           "game/screens/lobby" in err, "the circle is named", err)
    expect("game/screens/lobby/lobby.h:2: includes game/screens/popups/popup.h" in err and
           "game/screens/popups/popup.h:3: includes game/screens/lobby/lobby.h" in err,
           "each include of the circle is named", err)
    expect(err.count(": includes ") == 3, "nothing but the two faults is reported", err)

    # Let pass through the flag and the variable: both count, and the check then passes.
    upward = "game/rules/model=game/stage"
    circle = "game/screens/popups=game/screens/lobby"
    code, out, err = run("--allow", upward, env={"VELMIRA_LAYER_EXCEPTIONS": circle})
    expect(code == 0, "with both let pass the check passes", out + err)
    expect("known exception game/rules/model -> game/stage" in out and
           "known exception game/screens/popups -> game/screens/lobby" in out,
           "what is let pass is still listed", out)

    code, out, err = run("--allow", upward)
    expect(code == 1 and "circle" in err and "stage_play.h" not in err, "one exception lets only its own edge pass",
           out + err)
    print("check_layers self-test passed")


if __name__ == "__main__":
    main()
