"""mervane.tabs.TabBar from Python, side by side with PyQt6's QTabBar: the same calls give the same answers
and the same signals; the protected virtuals can be overridden in Python; bad argument types raise
TypeError."""

import unittest

from PyQt6.QtCore import QPoint, QSize, Qt
from PyQt6.QtGui import QColor
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QTabBar, QWidget

import qtapp
from mervane.tabs import DrawStyle, TabBar


def record(signal, log, name):
    """Appends (name, arguments) to log each time signal is emitted."""
    signal.connect(lambda *arguments: log.append((name, arguments)))


def watched(bar_class):
    """A bar of bar_class whose signals of QTabBar's API are logged in bar.log."""
    bar = bar_class()
    bar.log = []
    record(bar.currentChanged, bar.log, "currentChanged")
    record(bar.tabMoved, bar.log, "tabMoved")
    record(bar.tabCloseRequested, bar.log, "tabCloseRequested")
    record(bar.tabBarClicked, bar.log, "tabBarClicked")
    record(bar.tabBarDoubleClicked, bar.log, "tabBarDoubleClicked")
    return bar


class SideBySide(unittest.TestCase):
    """Each case runs the same Python on a QTabBar and a TabBar and compares what comes out."""

    def run_on_both(self, script):
        """The results of script(bar) and the signals raised, for a QTabBar and for a TabBar."""
        outcomes = []
        for bar_class in (QTabBar, TabBar):
            bar = watched(bar_class)
            bar.resize(400, 40)
            result = script(bar)
            outcomes.append((result, bar.log))
        return outcomes

    def assert_same_on_both(self, script):
        (qt_result, qt_log), (our_result, our_log) = self.run_on_both(script)
        self.assertEqual(our_result, qt_result)
        self.assertEqual(our_log, qt_log)

    def test_adding_inserting_and_removing(self):
        def script(bar):
            indices = [bar.addTab("One"), bar.addTab("Two"), bar.insertTab(0, "Zero"), bar.insertTab(99, "Last")]
            texts = [bar.tabText(i) for i in range(bar.count())]
            bar.removeTab(1)
            return indices, texts, [bar.tabText(i) for i in range(bar.count())], bar.currentIndex(), len(bar)

        self.assert_same_on_both(script)

    def test_current_tab_and_removal_rules(self):
        def script(bar):
            for caption in ("A", "B", "C", "D"):
                bar.addTab(caption)
            answers = []
            for behavior_name in ("SelectRightTab", "SelectLeftTab", "SelectPreviousTab"):
                bar.setSelectionBehaviorOnRemove(getattr(type(bar).SelectionBehavior, behavior_name))
                bar.setCurrentIndex(0)
                bar.setCurrentIndex(2)
                bar.removeTab(2)
                answers.append(bar.currentIndex())
                bar.insertTab(2, "again")
            return answers

        self.assert_same_on_both(script)

    def test_moving_tabs(self):
        def script(bar):
            for caption in ("A", "B", "C"):
                bar.addTab(caption)
            bar.setCurrentIndex(1)
            bar.moveTab(0, 2)
            bar.moveTab(2, 2)
            return [bar.tabText(i) for i in range(3)], bar.currentIndex()

        self.assert_same_on_both(script)

    def test_clicks_on_tabs_and_close_buttons(self):
        def script(bar):
            for caption in ("One", "Two", "Three"):
                bar.addTab(caption)
            bar.setTabsClosable(True)
            bar.show()
            qtapp.application().processEvents()
            QTest.mouseClick(bar, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, bar.tabRect(2).center())
            QTest.mouseDClick(bar, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                              bar.tabRect(1).center())
            close = bar.tabButton(0, bar.ButtonPosition.RightSide) or bar.tabButton(0, bar.ButtonPosition.LeftSide)
            QTest.mouseClick(close, Qt.MouseButton.LeftButton)
            QTest.keyClick(bar, Qt.Key.Key_Right)
            return bar.currentIndex()

        self.assert_same_on_both(script)

    def test_bad_indices_answer_as_qtabbar(self):
        def script(bar):
            bar.addTab("Only")
            bar.setCurrentIndex(5)
            bar.setTabText(-1, "ignored")
            bar.removeTab(7)
            return (bar.tabText(3), bar.isTabEnabled(-1), bar.tabData(9), bar.tabRect(4).isNull(),
                    bar.tabAt(QPoint(-100, -100)), bar.currentIndex(), bar.count(), bar.tabButton(3,
                    type(bar).ButtonPosition.RightSide))

        self.assert_same_on_both(script)

    def test_per_tab_attributes(self):
        def script(bar):
            bar.addTab("A")
            bar.addTab("B")
            bar.setTabToolTip(1, "tip")
            bar.setTabWhatsThis(1, "what")
            bar.setTabData(1, {"key": [1, 2]})
            bar.setTabEnabled(0, False)
            bar.setTabVisible(0, False)
            bar.setTabTextColor(1, QColor("red"))
            return (bar.tabToolTip(1), bar.tabWhatsThis(1), bar.tabData(1), bar.isTabEnabled(0),
                    bar.isTabVisible(0), bar.tabTextColor(1).name(), bar.currentIndex())

        self.assert_same_on_both(script)

    def test_properties_by_name(self):
        def script(bar):
            bar.addTab("A")
            bar.addTab("B")
            bar.setProperty("currentIndex", 1)
            bar.setProperty("tabsClosable", True)
            bar.setProperty("movable", True)
            return [bar.property(name) for name in ("currentIndex", "count", "tabsClosable", "movable",
                                                      "drawBase", "expanding", "documentMode", "autoHide")]

        self.assert_same_on_both(script)

    def test_enums_have_qtabbar_values(self):
        for enum_name in ("Shape", "ButtonPosition", "SelectionBehavior"):
            qt_enum = getattr(QTabBar, enum_name)
            our_enum = getattr(TabBar, enum_name)
            self.assertEqual([(member.name, member.value) for member in our_enum],
                             [(member.name, member.value) for member in qt_enum], enum_name)
        bar = TabBar()
        bar.setShape(TabBar.Shape.RoundedWest)
        self.assertIs(bar.shape(), TabBar.Shape.RoundedWest)

    def test_tab_buttons_belong_to_the_bar(self):
        bar = TabBar()
        bar.addTab("A")
        bar.setTabButton(0, TabBar.ButtonPosition.LeftSide, QWidget())
        button = bar.tabButton(0, TabBar.ButtonPosition.LeftSide)
        self.assertIsNotNone(button)
        self.assertIs(button.parent(), bar)


class Extensions(unittest.TestCase):
    """What TabBar has beyond QTabBar."""

    def test_options_and_their_signals(self):
        bar = TabBar()
        log = []
        for name in ("multiRowChanged", "maximumRowsChanged", "buttonsChanged", "flatButtonsChanged",
                     "flatSeparatorsChanged", "hotTrackChanged", "drawStyleChanged"):
            record(getattr(bar, name), log, name)
        bar.setMultiRow(True)
        bar.setMaximumRows(3)
        bar.setButtons(True)
        bar.setFlatButtons(True)
        bar.setFlatSeparators(True)
        bar.setHotTrack(False)
        bar.setDrawStyle(DrawStyle.DevStudio)
        self.assertEqual(log, [("multiRowChanged", (True,)), ("maximumRowsChanged", (3,)),
                               ("buttonsChanged", (True,)), ("flatButtonsChanged", (True,)),
                               ("flatSeparatorsChanged", (True,)), ("hotTrackChanged", (False,)),
                               ("drawStyleChanged", (DrawStyle.DevStudio,))])
        self.assertEqual((bar.multiRow(), bar.maximumRows(), bar.drawStyle()), (True, 3, DrawStyle.DevStudio))

    def test_multi_row_bar_wraps_into_rows(self):
        bar = TabBar()
        bar.setMultiRow(True)
        for number in range(12):
            bar.addTab("A caption of some length %d" % number)
        bar.resize(300, bar.heightForWidth(300))
        bar.show()
        qtapp.application().processEvents()
        rows = {bar.tabRect(i).top() for i in range(bar.count())}
        self.assertTrue(bar.hasHeightForWidth())
        self.assertGreater(len(rows), 1)
        self.assertGreater(bar.heightForWidth(300), bar.heightForWidth(3000))


class WideTabs:
    """Mixed into a bar class: every tab is as wide as 60 pixels plus ten for each index, and the bar logs
    the calls of its layout's virtuals."""

    def __init__(self):
        super().__init__()
        self.calls = []

    def tabSizeHint(self, index):
        return QSize(60 + 10 * index, 30)

    def minimumTabSizeHint(self, index):
        return QSize(60 + 10 * index, 30)

    def tabInserted(self, index):
        self.calls.append(("tabInserted", index))
        super().tabInserted(index)

    def tabRemoved(self, index):
        self.calls.append(("tabRemoved", index))
        super().tabRemoved(index)

    def tabLayoutChange(self):
        self.calls.append(("tabLayoutChange",))
        super().tabLayoutChange()


class WideQTabBar(WideTabs, QTabBar):
    pass


class WideTabBar(WideTabs, TabBar):
    pass


class Overrides(unittest.TestCase):
    """Protected virtuals overridden in Python reach the C++ layout, as they do on QTabBar."""

    def laid_out(self, bar_class):
        bar = bar_class()
        bar.setExpanding(False)
        for caption in ("A", "B", "C"):
            bar.addTab(caption)
        bar.resize(600, 40)
        bar.show()
        qtapp.application().processEvents()
        return bar

    def test_tab_size_hint_sets_each_tab_width(self):
        for bar_class in (WideQTabBar, WideTabBar):
            with self.subTest(bar_class.__name__):
                bar = self.laid_out(bar_class)
                self.assertEqual([bar.tabRect(i).width() for i in range(3)], [60, 70, 80])
                self.assertEqual([bar.tabRect(i).left() for i in range(3)], [0, 60, 130])

    def test_insertion_and_removal_are_told(self):
        for bar_class in (WideQTabBar, WideTabBar):
            with self.subTest(bar_class.__name__):
                bar = self.laid_out(bar_class)
                bar.calls.clear()
                bar.insertTab(1, "new")
                bar.removeTab(0)
                told = [call for call in bar.calls if call[0] != "tabLayoutChange"]
                self.assertEqual(told, [("tabInserted", 1), ("tabRemoved", 0)])

    def test_layout_change_is_told(self):
        bar = self.laid_out(WideTabBar)
        bar.calls.clear()
        bar.resize(300, 40)
        bar.setShape(TabBar.Shape.RoundedSouth)
        qtapp.application().processEvents()
        self.assertIn(("tabLayoutChange",), bar.calls)


class WrongTypes(unittest.TestCase):
    """A wrong argument type is a TypeError on both bars, and changes nothing."""

    def test_type_errors(self):
        calls = [
            ("addTab", (3,)),
            ("insertTab", ("zero", "text")),
            ("setCurrentIndex", ("1",)),
            ("setShape", (1,)),
            ("setTabData", ()),
            ("setIconSize", ((16, 16),)),
        ]
        for bar_class in (QTabBar, TabBar):
            bar = bar_class()
            bar.addTab("A")
            for name, arguments in calls:
                with self.subTest(bar=bar_class.__name__, call=name):
                    with self.assertRaises(TypeError):
                        getattr(bar, name)(*arguments)
            self.assertEqual((bar.count(), bar.currentIndex(), bar.shape()),
                             (1, 0, bar_class.Shape.RoundedNorth))

    def test_delegate_must_be_a_tab_delegate(self):
        with self.assertRaises(TypeError):
            TabBar().setTabDelegate(QWidget())
        with self.assertRaises(TypeError):
            TabBar().setDrawStyle(0)


if __name__ == "__main__":
    unittest.main()
