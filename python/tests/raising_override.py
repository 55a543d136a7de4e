"""One bar whose Python override of a virtual raises, run in a process of its own so that how the program
ends under Python's own sys.excepthook (PyQt6's classes abort it) can be seen from outside.

    raising_override.py BAR VIRTUAL HOOK

BAR is QTabBar or TabBar, VIRTUAL one of OVERRIDES, or "paint" for a painting delegate (a TabDelegate on a
TabBar, a QStyledItemDelegate on a QListWidget for PyQt6); or BAR is QTabWidget or TabWidget, and VIRTUAL one
of WIDGET_OVERRIDES. HOOK is "default" (Python's own) or "custom" (one
that records each exception). The bar gets three tabs, is shown, loses its first tab and is painted. The
program then prints, as JSON: the exceptions the hook saw, the tabs' rectangles, the tab count and whether
the bar's picture is the same as a bar's without the override.
"""

import json
import sys

from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QListWidget, QStyledItemDelegate, QTabBar, QTabWidget, QWidget

import qtapp
from mervane.tabs import TabBar, TabDelegate, TabWidget

OVERRIDES = ("tabSizeHint", "minimumTabSizeHint", "tabInserted", "tabRemoved", "tabLayoutChange")
WIDGET_OVERRIDES = ("tabInserted", "tabRemoved")
CLASSES = {"QTabBar": QTabBar, "TabBar": TabBar, "QTabWidget": QTabWidget, "TabWidget": TabWidget}
CAPTIONS = ("One", "Two", "Three and more")


def raising(name):
    def override(self, *arguments):
        raise ValueError("raised by " + name)

    return override


def bar_of(bar_class, virtual):
    """A bar (or a tab widget) of bar_class, or of its subclass whose `virtual` raises."""
    if virtual is not None:
        bar_class = type("Raising" + bar_class.__name__, (bar_class,), {virtual: raising(virtual)})
    bar = bar_class()
    bar.setElideMode(Qt.TextElideMode.ElideRight)
    bar.setUsesScrollButtons(False)
    return bar


def used(bar):
    for caption in CAPTIONS:
        if isinstance(bar, (QTabWidget, TabWidget)):
            bar.addTab(QWidget(), caption)
        else:
            bar.addTab(caption)
    bar.resize(160, 40)
    bar.show()
    qtapp.application().processEvents()
    bar.removeTab(0)
    qtapp.application().processEvents()
    return bar.grab().toImage()


class RaisingTabDelegate(TabDelegate):
    paint = raising("paint")


class RaisingItemDelegate(QStyledItemDelegate):
    paint = raising("paint")


def painted_with_raising_delegate(bar_name):
    """PyQt6's counterpart of a raising tab delegate is a raising item delegate."""
    if bar_name == "QTabBar":
        view = QListWidget()
        view.addItems(CAPTIONS)
        view.takeItem(0)
        delegate = RaisingItemDelegate()
        view.setItemDelegate(delegate)
        view.show()
        qtapp.application().processEvents()
        view.grab()
        return {"count": view.count()}
    plain = used(bar_of(TabBar, None))
    bar = bar_of(TabBar, None)
    delegate = RaisingTabDelegate()
    bar.setTabDelegate(delegate)
    picture = used(bar)
    return {"count": bar.count(), "looks_as_without": picture == plain}


def main(bar_name, virtual, hook):
    seen = []
    if hook == "custom":
        sys.excepthook = lambda kind, value, trace: seen.append([kind.__name__, str(value)])
    if virtual == "paint":
        outcome = painted_with_raising_delegate(bar_name)
    else:
        bar_class = CLASSES[bar_name]
        plain = used(bar_of(bar_class, None))
        bar = bar_of(bar_class, virtual)
        picture = used(bar)
        tabs = bar.tabBar() if isinstance(bar, (QTabWidget, TabWidget)) else bar
        outcome = {"count": bar.count(), "rects": [tabs.tabRect(index).getRect() for index in range(bar.count())],
                   "looks_as_without": picture == plain}
    outcome["seen"] = sorted({tuple(exception) for exception in seen})
    print(json.dumps(outcome))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
