"""A Python exception raised in a TabBar's or a TabWidget's overridden virtual, or in a TabDelegate's paint(),
is told to sys.excepthook as PyQt6 tells one raised in QTabBar's or QTabWidget's (or in a
QStyledItemDelegate's paint()), and the bar goes on with its own answer where the override's is missing:
under Python's own hook the same traceback is printed, where PyQt6 then ends the program and ours goes on;
under a hook of the program's the hook is told the same. Each case runs in a process of its own
(raising_override.py)."""

import json
import os
import signal
import subprocess
import sys
import unittest

from raising_override import OVERRIDES, WIDGET_OVERRIDES

HERE = os.path.dirname(os.path.abspath(__file__))
# (PyQt6's class, ours, the virtual that raises)
CASES = ([("QTabBar", "TabBar", virtual) for virtual in OVERRIDES + ("paint",)] +
         [("QTabWidget", "TabWidget", virtual) for virtual in WIDGET_OVERRIDES])


def run(bar, virtual, hook):
    """The process's exit status, what it printed as JSON (None when it printed nothing) and its errors."""
    process = subprocess.run([sys.executable, "-B", os.path.join(HERE, "raising_override.py"), bar, virtual, hook],
                             capture_output=True, text=True, timeout=60, cwd=HERE)
    printed = json.loads(process.stdout) if process.stdout.strip() else None
    return process.returncode, printed, process.stderr


class UnderPythonsOwnHook(unittest.TestCase):
    def test_the_same_traceback_is_printed_and_only_ours_goes_on(self):
        for qt_class, our_class, virtual in CASES:
            outcomes = {}
            for bar in (qt_class, our_class):
                with self.subTest(virtual=virtual, bar=bar):
                    status, printed, errors = run(bar, virtual, "default")
                    if bar == qt_class:
                        self.assertEqual(status, -signal.SIGABRT, errors)
                        self.assertIsNone(printed)
                    else:
                        self.assertEqual(status, 0, errors)
                        self.assertTrue(printed["looks_as_without"], printed)
                    self.assertIn("Traceback (most recent call last):", errors)
                    outcomes[bar] = [line for line in errors.splitlines() if line.startswith("ValueError")]
            self.assertEqual(outcomes[our_class][:1], outcomes[qt_class], virtual)
            self.assertEqual(set(outcomes[our_class]), {"ValueError: raised by " + virtual})


class UnderTheProgramsHook(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # (bar, virtual) -> what the process printed
        cls.printed = {}
        for qt_class, our_class, virtual in CASES:
            for bar in (qt_class, our_class):
                status, printed, errors = run(bar, virtual, "custom")
                if status != 0:
                    raise AssertionError("%s %s ended with %d: %s" % (bar, virtual, status, errors))
                cls.printed[bar, virtual] = printed

    def test_the_hook_is_told_and_the_program_goes_on(self):
        for qt_class, our_class, virtual in CASES:
            with self.subTest(bar=our_class, virtual=virtual):
                qt, ours = self.printed[qt_class, virtual], self.printed[our_class, virtual]
                self.assertEqual(ours["seen"], qt["seen"])
                self.assertEqual(ours["seen"], [["ValueError", "raised by " + virtual]])
                self.assertEqual(ours["count"], qt["count"])

    def test_the_bar_draws_as_without_the_override(self):
        # Where QTabBar takes an empty size from a size hint that raised (its tabs lose their height), the
        # bar takes its own; a delegate that raised has its tab drawn the default way.
        for qt_class, our_class, virtual in CASES:
            with self.subTest(bar=our_class, virtual=virtual):
                self.assertTrue(self.printed[our_class, virtual]["looks_as_without"])
            if virtual in ("tabInserted", "tabRemoved", "tabLayoutChange"):
                with self.subTest(bar=qt_class, virtual=virtual):
                    self.assertTrue(self.printed[qt_class, virtual]["looks_as_without"])


if __name__ == "__main__":
    unittest.main()
