#!/usr/bin/env python3
"""Times the start of the Python settings dialog on MervaneTabs' TabWidget against the same program on
PyQt6's QTabWidget, and gives scripts/bench its rows.

    python_start.py --site-packages DIR [--runs N] [--python PYTHON]

DIR is a build tree's site-packages, which holds the package mervane. Each start is a whole process, timed
from outside and run under GNU time for its peak resident memory: the example (examples/python/
settings_dialog.py --first-frame) opens its dialog and exits after the first frame. The anchor is the same
file with its one import of TabWidget answered by PyQt6's QTabWidget (and setMultiRow, which QTabWidget does
not have, doing nothing), so that nothing of MervaneTabs is loaded. After one start of each to warm the
caches, N rounds each start both programs, in turns (which goes first alternates), and the figures are the
medians over the rounds: of each program's wall time and peak memory, and of the two ratios within a round.
"""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

import benchreport
from benchreport import Case, Result, at_most_times, counter_of, time_of

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLE = ROOT / "examples" / "python" / "settings_dialog.py"
OURS = "TabWidget"
ANCHOR = "QTabWidget"
# The one import the anchor answers differently: a module mervane.tabs whose TabWidget is PyQt6's QTabWidget.
_ANCHOR_IMPORT = """
import sys, types
from PyQt6.QtWidgets import QTabWidget

class TabWidget(QTabWidget):
    def setMultiRow(self, on):
        pass

tabs = types.ModuleType("mervane.tabs")
tabs.TabWidget = TabWidget
package = types.ModuleType("mervane")
package.tabs = tabs
sys.modules.update({"mervane": package, "mervane.tabs": tabs})
"""
_RUN_EXAMPLE = """
import runpy, sys
sys.argv = [sys.argv[1]] + sys.argv[2:]
runpy.run_path(sys.argv[0], run_name="__main__")
"""
# The interpreter the bindings are built for unless the build names another (MERVANE_PYTHON_EXECUTABLE).
PYTHON = "/usr/bin/python3"
# A start that has not painted by then is broken, not slow.
START_TIME_LIMIT_S = 60


class StartFailed(Exception):
    pass


def bindings_missing(site_packages, python=PYTHON):
    """Why the Python start cannot be timed from this folder, or None when it can."""
    folder = pathlib.Path(site_packages)
    if not any(folder.joinpath("mervane").glob("tabs*.so")):
        return (f"the Python bindings are not built: no module mervane.tabs in {folder} (they need python3-pyqt6, "
                "pyqt6-dev, sip-tools and python3-pyqtbuild; see docs/using-the-strip-from-python.md)")
    probe = subprocess.run([python, "-c", "import PyQt6.QtWidgets"], capture_output=True, text=True)
    if probe.returncode != 0:
        return f"{python} cannot import PyQt6: {probe.stderr.strip().splitlines()[-1:]}"
    return None


def command(program, python, example=EXAMPLE):
    """The command line that starts `example` on our TabWidget (OURS) or on PyQt6's (ANCHOR)."""
    prelude = _ANCHOR_IMPORT if program == ANCHOR else ""
    return [python, "-B", "-c", prelude + _RUN_EXAMPLE, str(example), "--first-frame"]


def _environment(site_packages):
    environment = dict(os.environ)
    environment["PYTHONPATH"] = str(site_packages)
    environment.setdefault("QT_QPA_PLATFORM", "offscreen")
    environment["PYTHONDONTWRITEBYTECODE"] = "1"
    return environment


def run_once(program, site_packages, python, scratch, example=EXAMPLE):
    """One start as a whole process: (wall time in ms, peak resident memory in KiB)."""
    began = time.perf_counter()
    try:
        process = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", scratch] + command(program, python, example),
                                 env=_environment(site_packages), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                 timeout=START_TIME_LIMIT_S)
    except subprocess.TimeoutExpired as expired:
        raise StartFailed(f"the settings dialog on {program} did not exit within {START_TIME_LIMIT_S} s") from expired
    wall_ms = (time.perf_counter() - began) * 1e3
    if process.returncode != 0:
        raise StartFailed(f"the settings dialog on {program} exited with status {process.returncode}: "
                          f"{process.stderr.strip()}")
    return wall_ms, int(pathlib.Path(scratch).read_text().split()[-1])


@dataclass
class Round:
    """Both programs' figures from one round."""

    ours_ms: float
    ours_kib: float
    anchor_ms: float
    anchor_kib: float


def time_rounds(site_packages, runs, python=PYTHON, example=EXAMPLE):
    """`runs` rounds of a start of each program, after one of each that is not counted."""
    if not os.access("/usr/bin/time", os.X_OK):
        raise StartFailed("GNU time is missing (scripts/setup installs the Debian package 'time')")
    rounds = []
    with tempfile.NamedTemporaryFile(prefix="python-start-", suffix=".time") as scratch:
        for program in (OURS, ANCHOR):
            run_once(program, site_packages, python, scratch.name, example)
        for number in range(runs):
            order = (OURS, ANCHOR) if number % 2 == 0 else (ANCHOR, OURS)
            figures = {program: run_once(program, site_packages, python, scratch.name, example) for program in order}
            rounds.append(Round(*figures[OURS], *figures[ANCHOR]))
    return rounds


def summary(rounds):
    """The results the rows read: each program's median wall time and peak memory, and the median of the
    rounds' ratios of ours to the anchor's, with the number of rounds as their size."""
    size = {"size": len(rounds)}
    return {
        f"python_start/{OURS}": Result(statistics.median(r.ours_ms for r in rounds),
                                       {"peak_kib": statistics.median(r.ours_kib for r in rounds), **size}),
        f"python_start/{ANCHOR}": Result(statistics.median(r.anchor_ms for r in rounds),
                                         {"peak_kib": statistics.median(r.anchor_kib for r in rounds), **size}),
        "python_start/wall_ratio": Result(0.0, {"ratio": statistics.median(r.ours_ms / r.anchor_ms for r in rounds),
                                                **size}),
        "python_start/peak_ratio": Result(0.0, {"ratio": statistics.median(r.ours_kib / r.anchor_kib for r in rounds),
                                                **size}),
    }


def _memory_of(name):
    return counter_of(name, "peak_kib", "MiB", 1 / 1024)


def cases():
    """The report's rows: each figure of both programs, and the median ratio judged against its target."""
    ours, anchor = f"python_start/{OURS}", f"python_start/{ANCHOR}"
    label = "python: settings dialog on TabWidget, start to first frame; "
    return [
        Case(label + "wall time", time_of(ours), time_of(anchor), "PyQt6's QTabWidget", None),
        Case(label + "wall time, median ratio of {python_start/wall_ratio} rounds",
             counter_of("python_start/wall_ratio", "ratio"), None, "", at_most_times(1.1)),
        Case(label + "peak memory", _memory_of(ours), _memory_of(anchor), "PyQt6's QTabWidget", None),
        Case(label + "peak memory, median ratio of {python_start/peak_ratio} rounds",
             counter_of("python_start/peak_ratio", "ratio"), None, "", at_most_times(1.1)),
    ]


def rows(site_packages, runs, judged, python=PYTHON):
    """The report's rows, or (None, why) when the bindings are not there to be timed."""
    missing = bindings_missing(site_packages, python)
    if missing:
        return None, missing
    try:
        results = summary(time_rounds(site_packages, runs, python))
    except StartFailed as failure:
        results = {name: Result(error=str(failure)) for name in
                   (f"python_start/{OURS}", f"python_start/{ANCHOR}", "python_start/wall_ratio",
                    "python_start/peak_ratio")}
    return [benchreport.build_row(case, results, judged) for case in cases()], None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site-packages", required=True, help="the build tree's folder that holds mervane")
    parser.add_argument("--runs", type=int, default=11, help="rounds, each starting both programs (at least 5)")
    parser.add_argument("--python", default=PYTHON, help="the interpreter that has PyQt6")
    options = parser.parse_args(argv)
    if options.runs < 1:
        parser.error("--runs must be at least 1")
    table, missing = rows(options.site_packages, options.runs, judged=options.runs >= 5, python=options.python)
    if missing:
        print(f"python start: skipped: {missing}")
        return 0
    print(benchreport.format_table(table))
    return 0 if all(row.complete for row in table) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
