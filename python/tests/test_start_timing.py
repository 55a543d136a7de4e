"""The timing of the settings dialog's start (perf/python_start.py): the anchor is the same program on
PyQt6's QTabWidget with nothing of MervaneTabs loaded, both programs start and exit after their first
frame, the ratios are the median of the rounds' own, and a tree without the bindings is skipped with the
reason. No figure is judged here."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

PERF = pathlib.Path(__file__).resolve().parent.parent.parent / "perf"
sys.path.insert(0, str(PERF))

import python_start  # noqa: E402
from python_start import ANCHOR, OURS, Round  # noqa: E402

SITE_PACKAGES = next(folder for folder in os.environ["PYTHONPATH"].split(os.pathsep)
                     if pathlib.Path(folder, "mervane").is_dir())

PROBE = """
import sys
from mervane.tabs import TabWidget
from PyQt6.QtWidgets import QTabWidget
with open("/proc/self/maps") as maps:
    loaded = any("libMervaneTabs" in line for line in maps)
print(issubclass(TabWidget, QTabWidget), loaded, sys.argv[1:])
"""


class Programs(unittest.TestCase):
    def test_the_anchor_is_the_same_program_on_qtabwidget(self):
        with tempfile.TemporaryDirectory() as folder:
            probe = pathlib.Path(folder, "probe.py")
            probe.write_text(PROBE)
            answers = {}
            for program in (OURS, ANCHOR):
                process = subprocess.run(python_start.command(program, sys.executable, probe), capture_output=True,
                                         text=True, env=python_start._environment(SITE_PACKAGES), timeout=60)
                self.assertEqual(process.returncode, 0, process.stderr)
                answers[program] = process.stdout.strip()
        self.assertEqual(answers[ANCHOR], "True False ['--first-frame']")
        self.assertEqual(answers[OURS], "False True ['--first-frame']")

    def test_both_start_and_exit_after_their_first_frame(self):
        rounds = python_start.time_rounds(SITE_PACKAGES, 1, sys.executable)
        self.assertEqual(len(rounds), 1)
        for figure in (rounds[0].ours_ms, rounds[0].ours_kib, rounds[0].anchor_ms, rounds[0].anchor_kib):
            self.assertGreater(figure, 0)


class Figures(unittest.TestCase):
    def test_ratios_are_the_median_of_each_rounds_own(self):
        # The rounds' wall-time ratios are 2, 3 and 1.1: their median is 2, where the ratio of the medians
        # would be 1.1.
        rounds = [Round(100, 2000, 50, 1000), Round(300, 4000, 100, 1000), Round(110, 1100, 100, 1000)]
        results = python_start.summary(rounds)
        self.assertEqual(results["python_start/wall_ratio"].counters, {"ratio": 2.0, "size": 3})
        self.assertEqual(results["python_start/peak_ratio"].counters["ratio"], 2.0)
        self.assertEqual(results["python_start/%s" % OURS].time_ms, 110)
        self.assertEqual(results["python_start/%s" % ANCHOR].counters["peak_kib"], 1000)

    def test_rows_judge_the_median_ratio_against_its_target(self):
        slow = python_start.summary([Round(120, 1000, 100, 1000)] * 5)
        rows = [python_start.benchreport.build_row(case, slow, judged=True) for case in python_start.cases()]
        self.assertEqual([row.target for row in rows], ["-", "<= 1.1 x", "-", "<= 1.1 x"])
        self.assertEqual([row.result for row in rows], ["-", "missed: 1.1x the limit", "-", "met"])
        self.assertIn("median ratio of 5 rounds", rows[1].case)

    def test_a_tree_without_the_bindings_is_skipped_with_the_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            rows, missing = python_start.rows(folder, 5, judged=True, python=sys.executable)
        self.assertIsNone(rows)
        self.assertIn("the Python bindings are not built", missing)
        self.assertIn(folder, missing)


if __name__ == "__main__":
    unittest.main()
