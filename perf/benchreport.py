#!/usr/bin/env python3
"""Times the two start executables and prints one table of every benchmark case against its anchor.

Used by scripts/bench:

    benchreport.py --results DIR --start-bench EXE --start-stock EXE --start-bare EXE [--rounds N] [--smoke]

DIR holds the Google Benchmark JSON files of the benchmark executables. The start executables run in N
rounds (after one run each to warm the caches), each round starting every one of them once, in the given
order on even rounds and in the reverse order on odd ones, so that each goes first as often as the others;
each start runs under GNU time for its peak resident memory, and its wall time is taken around the whole
process. A start's ratio to another is the median of the rounds' ratios, shown with their least and
greatest. The table shows each case's figure for our component, the anchor's, their ratio, the target and
whether it is met. A second table gives each strip
operation's growth: the exponent k of cost ~ n^k between the tab counts it ran at. Exits non-zero when a
case is missing, a benchmark reported an error or a start failed; a missed target is a finding, not a
failure.
"""

import argparse
import json
import math
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from typing import Callable, Optional

# --- benchmark results ----------------------------------------------------------------------------------------

_MS_PER_UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
# What Google Benchmark appends to a case's own name: "/iterations:100", "/repeats:3", "/manual_time", ...
_RUN_SUFFIX = re.compile(r"/(iterations|repeats|min_time|threads|real_time|manual_time|process_time)(:[^/]*)?")
# Numbers in an entry that are Google Benchmark's own fields rather than a case's counters.
_NOT_COUNTERS = {
    "family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
    "iterations", "real_time", "cpu_time",
}


@dataclass
class Result:
    """One case's figures: its time per step in milliseconds and its counters, or the error it reported; a
    start's also each round's figures, in round order."""

    time_ms: float = 0.0
    counters: Optional[dict] = None
    error: Optional[str] = None
    rounds: Optional[list] = None  # of {"wall_ms": ..., "peak_kib": ...}, one a round


def case_name(run_name):
    """The case's registered name ("log_append_small/LogListBox") from Google Benchmark's run name."""
    return _RUN_SUFFIX.sub("", run_name)


def _entry_result(entry):
    counters = {
        key: value
        for key, value in entry.items()
        if isinstance(value, (int, float)) and key not in _NOT_COUNTERS
    }
    return Result(entry["real_time"] * _MS_PER_UNIT[entry["time_unit"]], counters)



def results_from_json(document):
    """Each case's result from one benchmark executable's JSON output: the median of its repeated runs (as
    Google Benchmark aggregated it, or as computed here when it did not), or its first error."""
    entries = {}
    for entry in document.get("benchmarks", []):
        entries.setdefault(case_name(entry.get("run_name", entry["name"])), []).append(entry)
    results = {}
    for name, runs in entries.items():
        failed = [run for run in runs if run.get("error_occurred")]
        medians = [run for run in runs if run.get("aggregate_name") == "median"]
        singles = [run for run in runs if run.get("run_type", "iteration") == "iteration"]
        if failed:
            results[name] = Result(error=failed[0].get("error_message", "failed"))
        elif medians:
            results[name] = _entry_result(medians[0])
        elif singles:
            per_run = [_entry_result(run) for run in singles]
            median = Result(statistics.median(result.time_ms for result in per_run), {})
            for key in per_run[0].counters:
                median.counters[key] = statistics.median(result.counters.get(key, 0.0) for result in per_run)
            results[name] = median
    return results


class UnreadableResults(Exception):
    pass


def load_results(directory):
    results = {}
    for path in sorted(pathlib.Path(directory).glob("*.json")):
        try:
            results.update(results_from_json(json.loads(path.read_text())))
        except (OSError, ValueError, KeyError, TypeError) as problem:
            raise UnreadableResults(f"{path} is not a benchmark's JSON output: {problem}") from problem
    return results


# --- starts ---------------------------------------------------------------------------------------------------


# A start executable ends itself 30 s after starting when no window has painted; this is the last resort.
START_TIME_LIMIT_S = 60


class StartFailed(Exception):
    pass


def _run_start(executable, gnu_time, scratch):
    """One start of executable as a whole process: (wall time in ms, peak resident memory in KiB)."""
    began = time.perf_counter()
    try:
        process = subprocess.run(
            [gnu_time, "-f", "%M", "-o", scratch, executable],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            timeout=START_TIME_LIMIT_S,
        )
    except subprocess.TimeoutExpired as expired:
        raise StartFailed(f"{executable} did not exit within {START_TIME_LIMIT_S} s") from expired
    wall_ms = (time.perf_counter() - began) * 1e3
    if process.returncode != 0:
        raise StartFailed(f"{executable} exited with status {process.returncode}: {process.stderr.strip()}")
    # GNU time writes its figure on the last line (after a note when the command failed).
    peak_kib = int(pathlib.Path(scratch).read_text().split()[-1])
    return wall_ms, peak_kib


# Fewer rounds than this leave a median of ratios that one slow start can move.
MIN_START_ROUNDS = 5


def round_order(executables, round_index):
    """The order the executables start in, in the round of that index: as given on even rounds, reversed on
    odd ones, so that whichever goes first in one round goes last in the next."""
    return list(executables) if round_index % 2 == 0 else list(reversed(executables))


def time_starts(executables, rounds):
    """Each start executable's median wall time (ms) and peak memory (KiB) over `rounds` rounds, with each
    round's figures, keyed "start/<path stem>". Every round starts each executable once, in round_order()."""
    gnu_time = shutil.which("time") or "/usr/bin/time"
    if not os.access(gnu_time, os.X_OK):
        raise StartFailed("GNU time is missing (scripts/setup installs the Debian package 'time')")
    samples = {executable: [] for executable in executables}
    with tempfile.NamedTemporaryFile(prefix="start-", suffix=".time") as scratch:
        for executable in executables:
            _run_start(executable, gnu_time, scratch.name)  # warms the file cache; not counted
        for round_index in range(rounds):
            for executable in round_order(executables, round_index):
                samples[executable].append(_run_start(executable, gnu_time, scratch.name))
    results = {}
    for executable, figures in samples.items():
        wall = statistics.median(wall_ms for wall_ms, _ in figures)
        peak = statistics.median(peak_kib for _, peak_kib in figures)
        results["start/" + pathlib.Path(executable).name] = Result(
            wall, {"peak_kib": peak}, rounds=[{"wall_ms": wall_ms, "peak_kib": peak_kib} for wall_ms, peak_kib in figures])
    return results


# --- the table ------------------------------------------------------------------------------------------------


@dataclass
class Figure:
    """A figure in the table: its value and how to write it."""

    value: float
    unit: str  # "ms", "x", "MiB" or "B"

    def text(self):
        if self.unit == "ms":
            if self.value >= 1000:
                return f"{self.value / 1000:.3g} s"
            if self.value < 0.01:
                return f"{self.value * 1000:.3g} us"
            return f"{self.value:.3g} ms"
        if self.unit == "MiB":
            # Below a mebibyte (a heap left behind), its first figures rather than a tenth.
            return f"{self.value:.3g} MiB" if abs(self.value) < 1 else f"{self.value:.1f} MiB"
        if self.unit == "B":
            return f"{self.value:.0f} B"
        return f"{self.value:.3g} x"


@dataclass
class Spread:
    """A ratio taken in rounds: the median of the rounds' ratios, and the least and greatest of them."""

    median: float
    least: float
    greatest: float

    def text(self):
        return f"{self.median:.3g} (rounds {self.least:.3g} to {self.greatest:.3g})"


@dataclass
class Target:
    """A limit on our figure ("ours") or on the ratio of ours to the anchor's ("ratio")."""

    on: str
    limit: float
    text: str


@dataclass
class Case:
    """One row: its label (with "{size}" for the case's size), how to read our figure and the anchor's from
    the results, and its target."""

    label: str
    ours: Callable
    anchor: Optional[Callable]
    anchor_name: str
    target: Optional[Target]
    compared: bool = True  # whether ours / anchor means anything (not for two growth factors)
    # Where the ratio is taken round by round rather than as ours / anchor: reads a Spread from the results.
    ratio: Optional[Callable] = None


class Missing(Exception):
    pass


def _get(results, name):
    result = results.get(name)
    if result is None:
        raise Missing(f"{name} did not run")
    if result.error is not None:
        raise Missing(f"{name} failed: {result.error}")
    return result


def _figure(read, *names):
    """A figure read from the results, with the names of the cases it reads kept beside it."""
    read.names = names
    return read


def time_of(name):
    return _figure(lambda results: Figure(_get(results, name).time_ms, "ms"), name)


def counter_of(name, counter, unit="x", scale=1.0):
    return _figure(lambda results: Figure(_get(results, name).counters[counter] * scale, unit), name)


def growth_of(small, large):
    """How many times the step costs more at the large size than at the small one."""
    return _figure(
        lambda results: Figure(_get(results, large).time_ms / _get(results, small).time_ms, "x"), small, large)


def ratio_in_rounds(ours_name, anchor_name, figure):
    """The ratio of one start's figure ("wall_ms" or "peak_kib") to another's, round by round."""

    def read(results):
        ours = _get(results, ours_name).rounds or []
        anchor = _get(results, anchor_name).rounds or []
        if not ours or len(ours) != len(anchor):
            raise Missing(f"{ours_name} and {anchor_name} were not started in the same rounds")
        if any(round_[figure] <= 0 for round_ in anchor):
            raise Missing(f"{anchor_name} has a round with no {figure}")
        ratios = [mine[figure] / theirs[figure] for mine, theirs in zip(ours, anchor)]
        return Spread(statistics.median(ratios), min(ratios), max(ratios))

    return _figure(read, ours_name, anchor_name)


def size_of(results, name):
    result = results.get(name)
    if result is None or result.error is not None or "size" not in (result.counters or {}):
        return "?"
    return f"{int(result.counters['size']):,}"


def at_most_ms(limit):
    return Target("ours", limit, f"<= {limit:g} ms")


def at_most_us(limit):
    return Target("ours", limit / 1000, f"<= {limit:g} us")


def at_most_times(limit):
    return Target("ours", limit, f"<= {limit:g} x")


def at_most_mib(limit):
    return Target("ours", limit, f"<= {limit:g} MiB")


def ratio_at_most(limit, text=None):
    return Target("ratio", limit, text or f"ratio <= {limit:g}")


def _log(subject, case):
    return f"log_{case}/{subject}"


def _strip(subject, case, tier=None):
    """A strip case's name; the cases that run at several tab counts carry the tier ("small", "mid",
    "large") after the subject."""
    return f"strip_{case}/{subject}" + (f"/{tier}" if tier else "")


_ROWS = ("single", "multi")


def _strip_edit_cases():
    """Adding and removing tabs one by one with a geometry read after each, at every tier: against QTabBar
    where it runs (it is quadratic), and at the largest tier against the same adds with no read between."""
    cases = []
    for rows in _ROWS:
        ours = "TabControl"
        for tier, target in (("small", None), ("mid", ratio_at_most(0.01))):
            cases.append(Case(
                f"strip: add {{{_strip(ours, 'add_read_' + rows, tier)}}} tabs, geometry read after each, "
                f"repaint; {rows}-line",
                time_of(_strip(ours, "add_read_" + rows, tier)), time_of(_strip("QTabBar", "add_read", tier)),
                "QTabBar", target))
        cases.append(Case(
            f"strip: add {{{_strip(ours, 'add_read_' + rows, 'large')}}} tabs, geometry read after each, "
            f"repaint; {rows}-line",
            time_of(_strip(ours, "add_read_" + rows, "large")), time_of(_strip(ours, "add_" + rows, "large")),
            "no read between", ratio_at_most(1.5)))
        for tier, target in (("small", None), ("mid", ratio_at_most(0.01))):
            cases.append(Case(
                f"strip: remove {{{_strip(ours, 'remove_read_' + rows, tier)}}} tabs from the front, geometry "
                f"read after each, repaint; {rows}-line",
                time_of(_strip(ours, "remove_read_" + rows, tier)),
                time_of(_strip("QTabBar", "remove_read", tier)), "QTabBar", target))
        cases.append(Case(
            f"strip: remove {{{_strip(ours, 'remove_read_' + rows, 'large')}}} tabs from the front, geometry "
            f"read after each, repaint; {rows}-line",
            time_of(_strip(ours, "remove_read_" + rows, "large")), None, "", None))
        cases.append(Case(
            f"strip: remove all {{{_strip(ours, 'remove_all_' + rows, 'small')}}} tabs, repaint; {rows}-line",
            time_of(_strip(ours, "remove_all_" + rows, "small")),
            time_of(_strip("QTabBar", "remove_all", "small")), "hidden QTabBar", None))
        cases.append(Case(
            f"strip: remove all {{{_strip(ours, 'remove_all_' + rows, 'large')}}} tabs, repaint; {rows}-line",
            time_of(_strip(ours, "remove_all_" + rows, "large")), None, "", None))
    return cases


def _strip_paint_cases():
    """Selecting and hovering at the smallest tier against QTabBar, at the largest (where a QTabBar would
    take hours to fill), and how much the largest costs more than the smallest."""
    cases = []
    operations = (("select", "select a tab + repaint", 1), ("hover", "hot-tracking mouse move", 0.2))
    for operation, what, limit_ms in operations:
        for rows in _ROWS:
            small = _strip("TabControl", f"{operation}_{rows}", "small")
            large = _strip("TabControl", f"{operation}_{rows}", "large")
            cases.append(Case(f"strip: {what}, {{{small}}} tabs; {rows}-line", time_of(small),
                              time_of(_strip("QTabBar", operation, "small")), "QTabBar", None))
            cases.append(Case(f"strip: {what}, {{{large}}} tabs; {rows}-line", time_of(large), None, "",
                              at_most_ms(limit_ms)))
            cases.append(Case(f"strip: {what} at {{{large}}} / at {{{small}}} tabs; {rows}-line",
                              growth_of(small, large), None, "", at_most_times(1.2), compared=False))
    return cases


# TabBar's operations against QTabBar: (the case's name on both, what it does).
_TABBAR_OPERATIONS = (
    ("add_read", "add {} tabs, geometry read after each, repaint"),
    ("remove_read", "remove {} tabs from the front, geometry read after each, repaint"),
    ("select", "select a tab + repaint, {} tabs"),
    ("hover", "hot-tracking mouse move, {} tabs"),
)
# Where TabControl is ahead of QTabBar today, TabBar on the same engine is to be ahead of it too.
_TABBAR_AHEAD_OF_QTABBAR = {(operation, tier) for operation, _ in _TABBAR_OPERATIONS for tier in ("small", "mid")}


def _tabbar_cases():
    """TabBar, set up as the QTabBar it replaces, at the tiers where QTabBar runs: against TabControl on the
    same case (no slower) and against QTabBar (ahead where TabControl is ahead)."""
    cases = []
    for operation, what in _TABBAR_OPERATIONS:
        for tier in ("small", "mid"):
            ours = _strip("TabBar", f"{operation}_single", tier)
            label = "strip: " + what.format(f"{{{ours}}}") + "; TabBar"
            cases.append(Case(label, time_of(ours), time_of(_strip("TabControl", f"{operation}_single", tier)),
                              "TabControl", ratio_at_most(1.0)))
            ahead = ratio_at_most(1.0) if (operation, tier) in _TABBAR_AHEAD_OF_QTABBAR else None
            cases.append(Case(label, time_of(ours), time_of(_strip("QTabBar", operation, tier)), "QTabBar",
                              ahead))
    return cases


def _strip_hit_and_memory_cases():
    """The tab at a point and the heap a tab takes, against QTabBar at the smallest tier."""
    cases = []
    for rows, large_target in (("single", None), ("multi", at_most_us(2))):
        small = _strip("TabControl", f"tab_at_{rows}", "small")
        large = _strip("TabControl", f"tab_at_{rows}", "large")
        cases.append(Case(f"strip: tab at a point, {{{small}}} tabs; {rows}-line", time_of(small),
                          time_of(_strip("QTabBar", "tab_at", "small")), "QTabBar", None))
        cases.append(Case(f"strip: tab at a point, {{{large}}} tabs; {rows}-line", time_of(large), None, "",
                          large_target))
    anchor = _strip("QTabBar", "memory", "small")
    for rows in _ROWS:
        for tier, target in (("small", None), ("large", ratio_at_most(1.0))):
            ours = _strip("TabControl", f"memory_{rows}", tier)
            cases.append(Case(
                f"strip: heap a tab, {{{ours}}} tabs laid out and painted (QTabBar: {{{anchor}}}); {rows}-line",
                counter_of(ours, "bytes_per_tab", "B"), counter_of(anchor, "bytes_per_tab", "B"), "QTabBar",
                target))
    return cases


def _strip_resize_cases():
    """A window's corner dragged through 50 and 200 sizes: the time a step takes against a QTabBar over a
    QStackedWidget in a window of the same size (at the smallest tier, where the QTabBar can be filled), and
    the heap the drag leaves behind."""
    cases = []
    for steps in (50, 200):
        family = f"resize_drag_{steps}"
        anchor = _strip("QTabBarStack", family, "small")
        for tier, target in (("small", ratio_at_most(0.5)), ("mid", None)):
            ours = _strip("TabControl", family, tier)
            cases.append(Case(
                f"strip: resize drag, a step of {steps} sizes, {{{ours}}} tabs (stock: {{{anchor}}}); single-line",
                time_of(ours), time_of(anchor), "QTabBar+QStackedWidget", target, compared=tier == "small"))
        for tier in ("small", "mid"):
            ours = _strip("TabControl", family, tier)
            cases.append(Case(
                f"strip: heap left by a resize drag over {steps} sizes, {{{ours}}} tabs (stock: {{{anchor}}})",
                counter_of(ours, "heap_growth_bytes", "MiB", 1 / 2**20),
                counter_of(anchor, "heap_growth_bytes", "MiB", 1 / 2**20), "QTabBar+QStackedWidget",
                at_most_mib(1) if steps == 200 else None, compared=False))
    return cases


# The anchor of the whole-window cases: the bench window built from Qt's stock widgets (perf/stockwindow.h).
_STOCK = "stock window"


def _window(subject, case, tier=None):
    return f"window_{case}/{subject}" + (f"/{tier}" if tier else "")


def _window_cases():
    """The bench window driven as a person uses it, each input timed to the end of its frame, against the
    same window of stock widgets given the same input."""
    cases = []
    for tier, target in (("few", ratio_at_most(1.0)), ("small", ratio_at_most(0.15)), ("mid", ratio_at_most(0.02))):
        ours = _window("Bench", "add_tab", tier)
        cases.append(Case(f"window: Add Tab clicked -> frame, {{{ours}}} tabs more than the first six; multi-line",
                          time_of(ours), time_of(_window("Stock", "add_tab", tier)), _STOCK, target))
    for steps, step_target, heap_target in ((50, ratio_at_most(0.5), None), (200, None, at_most_mib(1))):
        family = f"resize_drag_{steps}"
        anchor = _window("Stock", family, "small")
        for tier in ("small", "mid"):
            ours = _window("Bench", family, tier)
            compared = tier == "small"
            cases.append(Case(
                f"window: resize drag, a step of {steps} sizes, {{{ours}}} tabs (stock: {{{anchor}}})",
                time_of(ours), time_of(anchor), _STOCK, step_target if compared else None, compared=compared))
        for tier in ("small", "mid"):
            ours = _window("Bench", family, tier)
            for counter, what, target in (("heap_growth_bytes", "heap", heap_target),
                                          ("rss_growth_bytes", "resident memory", None)):
                cases.append(Case(
                    f"window: {what} left by a resize drag over {steps} sizes, {{{ours}}} tabs (stock: {{{anchor}}})",
                    counter_of(ours, counter, "MiB", 1 / 2**20), counter_of(anchor, counter, "MiB", 1 / 2**20),
                    _STOCK, target, compared=False))
    wheel = _window("Bench", "wheel", "mid")
    cases.append(Case(f"window: a wheel notch over the strip -> frame, {{{wheel}}} tabs",
                      time_of(wheel), time_of(_window("Stock", "wheel", "mid")), _STOCK, None))
    for case, what, target in (("log_click", "a line of the log clicked -> frame", ratio_at_most(1.0)),
                               ("log_scroll_middle", "the log's scroll bar dragged from the top to the middle -> frame",
                                ratio_at_most(0.5))):
        ours = _window("Bench", case)
        cases.append(Case(f"window: {what}, {{{ours}}} lines", time_of(ours), time_of(_window("Stock", case)),
                          f"{_STOCK}: {_LIST_VIEW}", target))
    ours = _window("Bench", "log_copy_all")
    cases.append(Case(f"window: Ctrl+A Ctrl+C on the log -> frame, {{{ours}}} lines", time_of(ours),
                      time_of(_window("Floor", "log_copy_all")), "floor: UTF-8 to one QString to the clipboard",
                      ratio_at_most(2.0)))
    return cases


def _start_cases():
    """The bench's start against the stock window's and a bare window's, as whole processes started in
    rounds; each ratio is the median of the rounds' ratios."""
    bench = "start/perf_start_bench"
    cases = []
    for anchor, anchor_name, wall_limit, memory_limit in (("start/perf_start_stock", "stock widgets", 1.1, 1.1),
                                                          ("start/perf_start_bare", "bare window", 1.5, 1.3)):
        cases.append(Case("start: open the bench, exit after its first frame; wall time", time_of(bench),
                          time_of(anchor), anchor_name, ratio_at_most(wall_limit),
                          ratio=ratio_in_rounds(bench, anchor, "wall_ms")))
        cases.append(Case("start: open the bench, exit after its first frame; peak memory",
                          counter_of(bench, "peak_kib", "MiB", 1 / 1024), counter_of(anchor, "peak_kib", "MiB", 1 / 1024),
                          anchor_name, ratio_at_most(memory_limit), ratio=ratio_in_rounds(bench, anchor, "peak_kib")))
    return cases


# The anchors' names in the table. The QListView's model announces a burst's lines in one insertion on the next
# turn of the event loop, and the QPlainTextEdit is capped at the lines it holds, as each is set up for a log.
_LIST_VIEW = "QListView+batched model"
_TEXT_EDIT = "capped read-only QPlainTextEdit"

CASES = [
    Case("log: append 1 line + events, {log_append_small/LogListBox} lines",
         time_of(_log("LogListBox", "append_small")), time_of(_log("QListWidget", "append_small")),
         "QListWidget", None),
    Case("log: append 1 line + events, {log_append_small/LogListBox} lines",
         time_of(_log("LogListBox", "append_small")), time_of(_log("QListView", "append_small")),
         _LIST_VIEW, None),
    Case("log: append 1 line + events, {log_append_mid/LogListBox} lines",
         time_of(_log("LogListBox", "append_mid")), time_of(_log("QListWidget", "append_mid")),
         "QListWidget", None),
    Case("log: append 1 line + events, {log_append_large/LogListBox} lines",
         time_of(_log("LogListBox", "append_large")), time_of(_log("QListView", "append_large")),
         _LIST_VIEW, at_most_ms(0.3)),
    Case("log: append 1 line + events, {log_append_large/LogListBox} lines",
         time_of(_log("LogListBox", "append_large")), time_of(_log("QPlainTextEdit", "append_large")),
         _TEXT_EDIT, ratio_at_most(0.2)),
    Case("log: burst of {log_burst/LogListBox} lines in one event-loop turn + events",
         time_of(_log("LogListBox", "burst")), time_of(_log("QListView", "burst")), _LIST_VIEW,
         ratio_at_most(0.5)),
    Case("log: fill {log_fill_huge/LogListBox} lines one by one + events (ratio = per line)",
         time_of(_log("LogListBox", "fill_huge")), time_of(_log("QListView", "fill_huge")), _LIST_VIEW,
         ratio_at_most(1.0)),
    Case("log: append cost at {log_append_large/LogListBox} / at {log_append_small/LogListBox} lines",
         growth_of(_log("LogListBox", "append_small"), _log("LogListBox", "append_large")),
         growth_of(_log("QListView", "append_small"), _log("QListView", "append_large")),
         _LIST_VIEW, at_most_times(1.5), compared=False),
    Case("log: memory / UTF-8 size of text, {log_memory_mid/LogListBox} lines",
         counter_of(_log("LogListBox", "memory_mid"), "memory_ratio"),
         counter_of(_log("QListWidget", "memory_mid"), "memory_ratio"), "QListWidget", at_most_times(1.2)),
    Case("log: memory / UTF-8 size of text, {log_memory_large/LogListBox} lines",
         counter_of(_log("LogListBox", "memory_large"), "memory_ratio"),
         counter_of(_log("QListView", "memory_large"), "memory_ratio"), _LIST_VIEW, at_most_times(1.2)),
    Case("log: scroll to a random row + paint, {log_scroll_paint/LogListBox} lines",
         time_of(_log("LogListBox", "scroll_paint")), time_of(_log("QListView", "scroll_paint")),
         _LIST_VIEW, at_most_ms(5)),
    Case("log: scroll from the top to the middle + events, {log_scroll_middle_large/LogListBox} lines",
         time_of(_log("LogListBox", "scroll_middle_large")), time_of(_log("QListView", "scroll_middle_large")),
         _LIST_VIEW, ratio_at_most(0.5)),
    Case("log: click on a line + events, {log_click_large/LogListBox} lines",
         time_of(_log("LogListBox", "click_large")), time_of(_log("QListView", "click_large")), _LIST_VIEW,
         ratio_at_most(1.0)),
    Case("log: copy all {log_copy_all_large/LogListBox} lines (Ctrl+C after Ctrl+A)",
         time_of(_log("LogListBox", "copy_all_large")), time_of(_log("Floor", "copy_all_large")),
         "floor: UTF-8 to one QString to the clipboard", ratio_at_most(2.0)),
    *_strip_edit_cases(),
    *_strip_paint_cases(),
    Case("strip: select a tab + repaint, {strip_select_single/TabControl/small} tabs; Standard / Flat style",
         time_of(_strip("TabControl", "select_single", "small")),
         time_of(_strip("FlatTabControl", "select_single", "small")), "Flat style", ratio_at_most(1.5)),
    *_strip_hit_and_memory_cases(),
    *_strip_resize_cases(),
    *_tabbar_cases(),
    Case("tab widget: show a page + repaint, {tabwidget_switch/TabWidget} pages",
         time_of("tabwidget_switch/TabWidget"), time_of("tabwidget_switch/QTabWidget"), "QTabWidget", None),
    Case("tab widget: add {tabwidget_add/TabWidget} pages one by one to a shown widget, repaint",
         time_of("tabwidget_add/TabWidget"), time_of("tabwidget_add/QTabWidget"), "QTabWidget", None),
    Case("strip: rebuild, {strip_rebuild_single/TabControl} tabs; single-line",
         time_of("strip_rebuild_single/TabControl"), None, "", at_most_ms(5)),
    Case("strip: rebuild, {strip_rebuild_multi/TabControl} tabs; multi-line",
         time_of("strip_rebuild_multi/TabControl"), None, "", at_most_ms(5)),
    *_window_cases(),
    *_start_cases(),
]

_SIZE_FIELD = re.compile(r"\{([^}]+)\}")


@dataclass
class Row:
    case: str
    ours: str
    anchor: str
    ratio: str
    target: str
    result: str
    complete: bool  # every figure of the row was there


def verdict(target, ours, ratio):
    """ "met", or "missed" with how far over the limit the figure is."""
    value = ours if target.on == "ours" else ratio
    if value <= target.limit:
        return "met"
    return f"missed: {value / target.limit:.2g}x the limit"


def build_row(case, results, judged):
    label = _SIZE_FIELD.sub(lambda match: size_of(results, match.group(1)), case.label)
    target_text = case.target.text if case.target else "-"
    try:
        ours = case.ours(results)
        anchor = case.anchor(results) if case.anchor else None
        spread = case.ratio(results) if case.ratio else None
    except Missing as missing:
        return Row(label, "-", "-", "-", target_text, f"not measured: {missing}", False)
    if spread is not None:
        ratio = spread.median
        ratio_text = spread.text()
    else:
        ratio = ours.value / anchor.value if anchor and case.compared and anchor.value > 0 else None
        ratio_text = f"{ratio:.3g}" if ratio is not None else "-"
    anchor_text = f"{anchor.text()} {case.anchor_name}" if anchor else "-"
    if case.target is None:
        result = "-"
    elif not judged:
        result = "not judged (smoke)"
    elif case.target.on == "ratio" and ratio is None:
        return Row(label, ours.text(), anchor_text, ratio_text, target_text,
                   "not measured: the anchor's figure is zero", False)
    else:
        result = verdict(case.target, ours.value, ratio)
    return Row(label, ours.text(), anchor_text, ratio_text, target_text, result, True)


def format_cells(header, rows):
    """Rows of cells as a plain-text table under its header, each column as wide as its widest cell."""
    widths = [max(len(cell) for cell in column) for column in zip(header, *rows)]
    lines = []
    for index, cells in enumerate([header] + rows):
        lines.append("  ".join(cell.ljust(width) for cell, width in zip(cells, widths)).rstrip())
        if index == 0:
            lines.append("  ".join("-" * width for width in widths))
    return "\n".join(lines)


def format_table(rows):
    return format_cells(("case", "ours", "anchor", "ratio", "target", "result"),
                        [(row.case, row.ours, row.anchor, row.ratio, row.target, row.result) for row in rows])


# --- growth ---------------------------------------------------------------------------------------------------


@dataclass
class Growth:
    """One operation's growth line: how a case's cost grows with its size over the tiers it ran at, as the
    exponent k of cost ~ n^k between neighbouring tiers and between the first and the last ("in total"),
    with an optional limit on k in total."""

    label: str
    family: str  # the case's name without its tier: "strip_add_read_single/TabControl"
    tiers: tuple = ("small", "mid", "large")
    limit: Optional[float] = None


def exponent(small_size, small_cost, large_size, large_cost):
    """k such that cost ~ size^k through two measurements: log(c2 / c1) / log(n2 / n1)."""
    if small_size <= 0 or large_size <= 0 or small_size == large_size:
        raise ValueError(f"the sizes {small_size:g} and {large_size:g} show no growth")
    if small_cost <= 0 or large_cost <= 0:
        raise ValueError("a cost of zero shows no growth")
    return math.log(large_cost / small_cost) / math.log(large_size / small_size)


@dataclass
class GrowthRow:
    operation: str
    sizes: str
    steps: str
    total: str
    target: str
    result: str
    complete: bool  # every figure of the line was there


def _growth_points(growth, results):
    """(size, cost in ms) at each of the growth's tiers."""
    points = []
    for tier in growth.tiers:
        name = f"{growth.family}/{tier}"
        size = (_get(results, name).counters or {}).get("size")
        if not size:
            raise Missing(f"{name} reports no size")
        points.append((size, results[name].time_ms))
    return points


def build_growth_row(growth, results, judged):
    target_text = f"k <= {growth.limit:g} in total" if growth.limit is not None else "-"
    try:
        points = _growth_points(growth, results)
        steps = [exponent(*small, *large) for small, large in zip(points, points[1:])]
        total = exponent(*points[0], *points[-1])
    except (Missing, ValueError) as problem:
        return GrowthRow(growth.label, "-", "-", "-", target_text, f"not measured: {problem}", False)
    if growth.limit is None:
        result = "-"
    elif not judged:
        result = "not judged (smoke)"
    elif total <= growth.limit:
        result = "met"
    else:
        result = f"missed: k is {total:.3f}"
    return GrowthRow(growth.label, " -> ".join(f"{int(size):,}" for size, _ in points),
                     ", ".join(f"{k:.2f}" for k in steps), f"{total:.2f}", target_text, result, True)


def format_growth_table(rows):
    return format_cells(("operation", "tabs", "k between tiers", "k in total", "target", "result"),
                        [(row.operation, row.sizes, row.steps, row.total, row.target, row.result) for row in rows])


def _growths():
    every = ("small", "mid", "large")
    ends = ("small", "large")
    # (operation, our case, QTabBar's case or None, the tiers, QTabBar's tiers, the limit on k in total).
    # Adding and removing with a read after each must stay linear in total, O(1) an edit. QTabBar's edits
    # stop at the middle tier, and its other cases run at the smallest only: filling it is quadratic.
    operations = [
        ("add, geometry read after each", "add_read", "add_read", every, ("small", "mid"), 1.1),
        ("add, no read between", "add", None, every, (), None),
        ("remove from the front, geometry read after each", "remove_read", "remove_read", every,
         ("small", "mid"), 1.1),
        ("remove all at once", "remove_all", None, every, (), None),
        ("select a tab + repaint", "select", None, ends, (), None),
        ("hot-tracking mouse move", "hover", None, ends, (), None),
        ("tab at a point", "tab_at", None, ends, (), None),
    ]
    growths = []
    for label, ours, anchor, tiers, anchor_tiers, limit in operations:
        for rows in _ROWS:
            growths.append(Growth(f"{label}; {rows}-line", _strip("TabControl", f"{ours}_{rows}"), tiers, limit))
        if anchor:
            growths.append(Growth(f"{label}; QTabBar", _strip("QTabBar", anchor), anchor_tiers))
    return growths


GROWTHS = _growths()


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--results", required=True, help="folder of the benchmarks' JSON files")
    parser.add_argument("--start-bench", required=True, help="the executable that opens the bench")
    parser.add_argument("--start-stock", required=True,
                        help="the executable that opens a window of Qt's stock widgets to the bench's design")
    parser.add_argument("--start-bare", required=True, help="the executable that opens a bare window")
    parser.add_argument("--rounds", type=int, default=11,
                        help=f"rounds of starts, each starting every executable once (at least {MIN_START_ROUNDS})")
    parser.add_argument("--smoke", action="store_true", help="small sizes: print the figures, judge none")
    parser.add_argument("--python-site", help="a build tree's site-packages: also time the Python settings "
                        "dialog's start on TabWidget against PyQt6's QTabWidget (see python_start.py)")
    options = parser.parse_args(argv)
    if options.rounds < MIN_START_ROUNDS:
        parser.error(f"--rounds must be at least {MIN_START_ROUNDS}")

    try:
        results = load_results(options.results)
    except UnreadableResults as problem:
        print(f"benchreport: {problem}", file=sys.stderr)
        return 1
    try:
        results.update(time_starts([options.start_bench, options.start_stock, options.start_bare], options.rounds))
    except StartFailed as failure:
        for name in ("start/perf_start_bench", "start/perf_start_stock", "start/perf_start_bare"):
            results[name] = Result(error=str(failure))

    rows = [build_row(case, results, judged=not options.smoke) for case in CASES]
    python_skipped = None
    if options.python_site:
        import python_start

        python_rows, python_skipped = python_start.rows(options.python_site, options.rounds, not options.smoke)
        rows += python_rows or []
    growth_rows = [build_growth_row(growth, results, judged=not options.smoke) for growth in GROWTHS]
    if options.smoke:
        print("Smoke sizes: the figures show that every case runs; no target is judged at these sizes.")
    print(format_table(rows))
    if python_skipped:
        print(f"python start: skipped: {python_skipped}")
    print("\nGrowth with the tabs: k in cost ~ n^k, from log(t2 / t1) / log(n2 / n1)")
    print(format_growth_table(growth_rows))
    incomplete = [row for row in rows + growth_rows if not row.complete]
    if incomplete:
        print("\nSome cases were not measured; the result column says why.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
