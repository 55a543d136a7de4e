"""Tabs and pages made and dropped from Python, round after round: neither Python's heap nor the process's
resident memory keeps growing. A wrapper that kept its C++ object (or the reverse) would leave a TabWidget,
its bar and a dozen pages behind in every round."""

import gc
import os
import tracemalloc
import unittest

from PyQt6.QtWidgets import QLabel

import qtapp
from mervane.tabs import EventSink, IconList, TabBar, TabControl, TabDelegate, TabDrawPart, TabWidget

ROUNDS = 300
WARM_UP_ROUNDS = 50
PAGES = 12


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


class Painting(TabDelegate):
    """A delegate of Python's own, so that each round also makes and drops a Python subclass's wrapper."""

    def paint(self, painter, tab):
        self.drawDefault(painter, tab, TabDrawPart.All)


class Answering(EventSink):
    """A sink of Python's own, answering each event through its argument list."""

    def raiseEvent(self, event, arguments):
        arguments[-1] = 0


def one_round(kept):
    """Makes a tab widget of PAGES pages, and a bar and a tab control of PAGES tabs painted by a Python
    delegate, the control with an icon list, an event sink and a handler of tabBeforeClick, uses them, and
    drops them unless kept is a list."""
    widget = TabWidget()
    widget.setMultiRow(True)
    for number in range(PAGES):
        widget.addTab(QLabel("page %d" % number), "Page %d" % number)
    widget.removeTab(0)
    bar = TabBar()
    delegate = Painting()
    bar.setTabDelegate(delegate)
    control = TabControl()
    control.setTabDelegate(delegate)
    control.setIconList(IconList())
    control.setEventSink(Answering())
    control.tabBeforeClick.connect(lambda index, cancel: setattr(cancel, "value", False))
    for number in range(PAGES):
        bar.addTab("Tab %d" % number)
        control.appendTab("Tab %d" % number, -1, "key%d" % number)
    control.clickTab(2)
    widget.resize(400, 300)
    widget.grab()
    bar.grab()
    control.grab()
    if kept is not None:
        kept.append((widget, bar, control, delegate))


def growth(kept):
    """What ROUNDS rounds add to Python's heap and to the resident memory, after a warm-up."""
    for _ in range(WARM_UP_ROUNDS):
        one_round(None)
    gc.collect()
    qtapp.application().processEvents()
    tracemalloc.start()
    python_before = tracemalloc.get_traced_memory()[0]
    resident_before = resident_bytes()
    for _ in range(ROUNDS):
        one_round(kept)
        gc.collect()
    qtapp.application().processEvents()
    python_after = tracemalloc.get_traced_memory()[0]
    tracemalloc.stop()
    return python_after - python_before, resident_bytes() - resident_before


class Memory(unittest.TestCase):
    def test_memory_stays_flat(self):
        python_growth, resident_growth = growth(None)
        # A leaked round keeps some 25 Python wrappers and their C++ widgets: ROUNDS of them are hundreds of
        # kilobytes of Python heap and megabytes of resident memory (see the control below).
        self.assertLess(python_growth, 64 * 1024)
        self.assertLess(resident_growth, 4 * 1024 * 1024)

    def test_the_measure_sees_a_leak(self):
        kept = []
        python_growth, resident_growth = growth(kept)
        self.assertGreater(resident_growth, 4 * 1024 * 1024)
        self.assertGreater(python_growth, 64 * 1024)


if __name__ == "__main__":
    unittest.main()
