"""A TabDelegate written in Python paints the tabs of a TabBar and of a TabControl."""

import gc
import sys
import unittest

from PyQt6.QtCore import QRect
from PyQt6.QtGui import QColor, QImage
from PyQt6.QtWidgets import QWidget

import qtapp
from mervane.tabs import TabBar, TabControl, TabDelegate, TabDrawInfo, TabDrawPart

FILL = QColor(0, 200, 0)


class Recorder(TabDelegate):
    """Fills every tab with FILL, has the strip draw the caption on it, and keeps what it was given."""

    def __init__(self, painted):
        super().__init__()
        self.painted = painted

    def paint(self, painter, tab):
        self.painted.append((tab.index, QRect(tab.rect), tab.text, tab.selected, tab.strip))
        painter.fillRect(tab.rect, FILL)
        self.drawDefault(painter, tab, TabDrawPart.Caption)


def bar_with_tabs(captions):
    bar = TabBar()
    for caption in captions:
        bar.addTab(caption)
    bar.resize(400, 40)
    return bar


class PythonDelegate(unittest.TestCase):
    def test_paints_every_tab_of_a_bar(self):
        bar = bar_with_tabs(["One", "Two", "Three"])
        bar.setCurrentIndex(1)
        painted = []
        delegate = Recorder(painted)
        bar.setTabDelegate(delegate)
        image = bar.grab().toImage()
        self.assertEqual(sorted(entry[0] for entry in painted), [0, 1, 2])
        # The selected tab is painted last, and each tab is told its place, caption and strip.
        self.assertEqual(painted[-1][0], 1)
        for index, rect, text, selected, strip in painted:
            self.assertEqual((rect, text, selected, strip), (bar.tabRect(index), bar.tabText(index),
                                                             index == 1, bar))
        # What the delegate paints is what the bar shows.
        for index in range(3):
            corner = bar.tabRect(index).topLeft()
            self.assertEqual(image.pixelColor(corner.x() + 2, corner.y() + 2), FILL)

    def test_delegate_kept_alive_by_the_bar(self):
        bar = bar_with_tabs(["One", "Two"])
        painted = []
        bar.setTabDelegate(Recorder(painted))
        gc.collect()
        bar.grab()
        self.assertEqual(sorted(entry[0] for entry in painted), [0, 1])
        self.assertIsInstance(bar.tabDelegate(), Recorder)

    def test_signal_tells_of_the_delegate(self):
        bar = bar_with_tabs(["One"])
        told = []
        bar.tabDelegateChanged.connect(told.append)
        delegate = Recorder([])
        bar.setTabDelegate(delegate)
        bar.setTabDelegate(None)
        self.assertEqual(told, [delegate, None])

    def test_paints_every_tab_of_a_tab_control(self):
        control = TabControl()
        for number in range(1, 4):
            control.appendTab("Tab %d" % number, -1, "key%d" % number)
        control.resize(400, 120)
        painted = []
        control.setTabDelegate(Recorder(painted))
        control.grab()
        self.assertEqual(sorted(entry[0] for entry in painted), [1, 2, 3])

    def test_an_exception_in_paint_is_the_hooks_and_its_tab_is_drawn_the_default_way(self):
        class Failing(TabDelegate):
            def __init__(self):
                super().__init__()
                self.calls = 0

            def paint(self, painter, tab):
                self.calls += 1
                raise RuntimeError("delegate failed on tab %d" % tab.index)

        plain = bar_with_tabs(["One", "Two"]).grab().toImage()
        bar = bar_with_tabs(["One", "Two"])
        delegate = Failing()
        bar.setTabDelegate(delegate)
        seen = []
        sys.excepthook = lambda kind, value, trace: seen.append((kind, str(value)))
        try:
            image = bar.grab().toImage()
        finally:
            sys.excepthook = sys.__excepthook__
        self.assertEqual(delegate.calls, 2)
        self.assertEqual(sorted(seen), [(RuntimeError, "delegate failed on tab 0"),
                                        (RuntimeError, "delegate failed on tab 1")])
        self.assertEqual(image, plain)


class DrawInfo(unittest.TestCase):
    def test_fields_read_and_written(self):
        info = TabDrawInfo()
        self.assertEqual((info.index, info.iconIndex, info.enabled, info.strip), (0, -1, True, None))
        info.rect = QRect(1, 2, 30, 40)
        info.text = "&File"
        widget = QWidget()
        info.strip = widget
        self.assertEqual((info.rect, info.text, info.strip), (QRect(1, 2, 30, 40), "&File", widget))
        with self.assertRaises(TypeError):
            info.index = "one"

    def test_parts_combine_as_flags(self):
        parts = TabDrawPart.Icon | TabDrawPart.Caption
        self.assertIn(TabDrawPart.Caption, parts)
        self.assertNotIn(TabDrawPart.Focus, parts)
        self.assertEqual(TabDrawPart.All.value, 0x3F)


if __name__ == "__main__":
    unittest.main()
