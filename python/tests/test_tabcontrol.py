"""mervane.tabs.TabControl from Python: its refusals arrive as mervane.tabs.Failure carrying the library's
description, and leave the strip as it was."""

import unittest

from PyQt6.QtCore import QSize
from PyQt6.QtWidgets import QWidget

import qtapp
import mervane.tabs
from mervane.tabs import DrawStyle, Edge, Failure, SelectionOnRemove, TabControl


def control_with_tabs(count):
    control = TabControl()
    for number in range(1, count + 1):
        control.appendTab("Tab %d" % number, -1, "key%d" % number, number * 10)
    return control


class Refusals(unittest.TestCase):
    def test_failure_is_an_exception_of_the_module(self):
        self.assertTrue(issubclass(Failure, Exception))
        self.assertEqual((Failure.__module__, Failure.__name__), ("mervane.tabs", "Failure"))
        self.assertIs(mervane.tabs.Failure, Failure)

    def test_bad_input_raises_failure_and_changes_nothing(self):
        cases = [
            ("tabText", (0,), "0"),
            ("tabText", (4,), "4"),
            ("setTabText", (9, "x"), "9"),
            ("removeTab", ("nokey",), "nokey"),
            ("findTab", ("missing",), "missing"),
            ("moveTab", (1, 7), "7"),
            ("setSelectedTabIndex", (-1,), "-1"),
            ("setIconSize", (QSize(0, 0),), "0"),
            ("setIconSize", (QSize(TabControl.MaximumIconExtent + 1, 1),), str(TabControl.MaximumIconExtent + 1)),
        ]
        for name, arguments, named in cases:
            with self.subTest(call=name, arguments=arguments):
                control = control_with_tabs(3)
                control.setSelectedTabIndex(2)
                with self.assertRaises(Failure) as raised:
                    getattr(control, name)(*arguments)
                description = str(raised.exception)
                self.assertIn(named, description)
                self.assertEqual((control.tabCount(), control.selectedTabIndex(),
                                  [control.tabText(i) for i in range(1, 4)], control.iconSize()),
                                 (3, 2, ["Tab 1", "Tab 2", "Tab 3"], TabControl().iconSize()))

    def test_a_key_two_tabs_share_is_refused_with_both_indices(self):
        control = control_with_tabs(2)
        control.appendTab("Twin", -1, "key1")
        with self.assertRaises(Failure) as raised:
            control.findTab("key1")
        self.assertIn("1", str(raised.exception))
        self.assertIn("3", str(raised.exception))

    def test_wrong_types_raise_type_error(self):
        control = control_with_tabs(1)
        for name, arguments in (("tabText", ("1",)), ("appendTab", (1, -1, "k")),
                                ("setAlignment", (1,)), ("setTabDelegate", (QWidget(),))):
            with self.subTest(call=name):
                with self.assertRaises(TypeError):
                    getattr(control, name)(*arguments)
        self.assertEqual(control.tabCount(), 1)


class TypedApi(unittest.TestCase):
    def test_tabs_by_index_and_by_key(self):
        control = control_with_tabs(3)
        control.insertTab("key2", "Inserted", 0, "new", 7)
        self.assertEqual([control.tabKey(i) for i in range(1, 5)], ["key1", "new", "key2", "key3"])
        self.assertEqual((control.findTab("new"), control.findTab(" 3 "), control.tabItemData(2)), (2, 3, 7))
        control.removeTab("new")
        self.assertEqual((len(control), control.tabText(2)), (3, "Tab 2"))

    def test_options_and_their_signals(self):
        control = control_with_tabs(2)
        log = []
        control.alignmentChanged.connect(lambda edge: log.append(edge))
        control.drawStyleChanged.connect(lambda style: log.append(style))
        control.selectionBehaviorOnRemoveChanged.connect(lambda rule: log.append(rule))
        control.currentChanged.connect(lambda index: log.append(("current", index)))
        control.setAlignment(Edge.Left)
        control.setDrawStyle(DrawStyle.Flat)
        control.setSelectionBehaviorOnRemove(SelectionOnRemove.SelectPreviousTab)
        control.setCurrentIndex(2)
        self.assertEqual(log, [Edge.Left, DrawStyle.Flat, SelectionOnRemove.SelectPreviousTab, ("current", 2)])
        self.assertEqual((control.alignment(), control.drawStyle()), (Edge.Left, DrawStyle.Flat))


if __name__ == "__main__":
    unittest.main()
