"""mervane.tabs.TabWidget from Python, side by side with PyQt6's QTabWidget, and its ownership of pages as
PyQt6 has it: a page given to addTab() belongs to the widget, and goes with it."""

import gc
import unittest

from PyQt6 import sip
from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QLabel, QTabWidget, QWidget

import qtapp
from mervane.tabs import TabBar, TabWidget


class SideBySide(unittest.TestCase):
    """Each case runs the same Python on a QTabWidget and a TabWidget and compares what comes out."""

    def assert_same_on_both(self, script):
        outcomes = []
        for widget_class in (QTabWidget, TabWidget):
            widget = widget_class()
            log = []
            widget.currentChanged.connect(lambda index: log.append(("currentChanged", index)))
            widget.tabCloseRequested.connect(lambda index: log.append(("tabCloseRequested", index)))
            widget.resize(500, 300)
            outcomes.append((script(widget), log))
        self.assertEqual(outcomes[1], outcomes[0])

    def test_pages_in_and_out(self):
        def script(widget):
            pages = [QLabel("page %d" % number) for number in range(4)]
            indices = [widget.addTab(pages[0], "A"), widget.addTab(pages[1], "B"),
                       widget.insertTab(0, pages[2], "C"), widget.insertTab(50, pages[3], "D")]
            order = [widget.indexOf(page) for page in pages]
            widget.setCurrentWidget(pages[3])
            widget.removeTab(1)
            after_removal = (widget.count(), widget.currentIndex(), widget.currentWidget() is pages[3],
                             widget.indexOf(pages[0]), pages[0].isHidden())
            widget.clear()
            return indices, order, after_removal, widget.count(), widget.currentIndex(), widget.currentWidget()

        self.assert_same_on_both(script)

    def test_a_page_added_again_moves(self):
        def script(widget):
            page = QLabel("moving")
            widget.addTab(page, "first")
            widget.addTab(QLabel("other"), "second")
            index = widget.addTab(page, "again")
            return index, widget.count(), [widget.tabText(i) for i in range(widget.count())]

        self.assert_same_on_both(script)

    def test_bad_input_answers_as_qtabwidget(self):
        def script(widget):
            widget.addTab(QWidget(), "only")
            widget.setCurrentIndex(9)
            widget.setCurrentWidget(QWidget())
            widget.removeTab(-4)
            return (widget.addTab(None, "no page"), widget.tabText(7), widget.widget(3), widget.indexOf(None),
                    widget.isTabEnabled(5), widget.count(), widget.currentIndex())

        self.assert_same_on_both(script)

    def test_attributes_and_properties(self):
        def script(widget):
            widget.addTab(QWidget(), "A")
            widget.addTab(QWidget(), "B")
            widget.setTabToolTip(1, "tip")
            widget.setTabWhatsThis(1, "what")
            widget.setTabEnabled(0, False)
            widget.setTabText(1, "Bee")
            widget.setProperty("tabPosition", type(widget).TabPosition.West)
            widget.setProperty("documentMode", True)
            widget.setProperty("movable", True)
            return (widget.tabToolTip(1), widget.tabWhatsThis(1), widget.isTabEnabled(0), widget.tabText(1),
                    widget.tabPosition().value, widget.documentMode(), widget.isMovable(),
                    [widget.property(name) for name in ("count", "currentIndex", "tabsClosable",
                                                         "tabBarAutoHide", "usesScrollButtons")])

        self.assert_same_on_both(script)

    def test_enums_have_qtabwidget_values(self):
        for enum_name in ("TabPosition", "TabShape"):
            self.assertEqual([(member.name, member.value) for member in getattr(TabWidget, enum_name)],
                             [(member.name, member.value) for member in getattr(QTabWidget, enum_name)])

    def test_tab_bar_is_a_tab_bar(self):
        widget = TabWidget()
        self.assertIsInstance(widget.tabBar(), TabBar)
        self.assertIs(widget.tabBar(), widget.tabBar())


class Rows(unittest.TestCase):
    def test_multi_row_and_its_signals(self):
        widget = TabWidget()
        log = []
        widget.multiRowChanged.connect(lambda on: log.append(("multiRowChanged", on)))
        widget.maximumRowsChanged.connect(lambda rows: log.append(("maximumRowsChanged", rows)))
        widget.setMultiRow(True)
        widget.setMaximumRows(-2)
        widget.setMaximumRows(2)
        self.assertEqual(log, [("multiRowChanged", True), ("maximumRowsChanged", 2)])
        for number in range(15):
            widget.addTab(QLabel(str(number)), "Settings page %d" % number)
        widget.resize(360, 400)
        widget.show()
        qtapp.application().processEvents()
        bar = widget.tabBar()
        rows = {bar.tabRect(i).top() for i in range(bar.count())}
        self.assertEqual(len(rows), 2)
        self.assertTrue(bar.multiRow())


class Ownership(unittest.TestCase):
    """As PyQt6 does it: the widget keeps the pages and corner widgets it is given, and deletes them with
    itself."""

    def test_a_page_lives_without_a_python_reference(self):
        for widget_class in (QTabWidget, TabWidget):
            with self.subTest(widget_class.__name__):
                widget = widget_class()
                widget.addTab(QLabel("kept"), "A")
                widget.setCornerWidget(QLabel("corner"), Qt.Corner.TopRightCorner)
                gc.collect()
                self.assertEqual(widget.widget(0).text(), "kept")
                self.assertEqual(widget.cornerWidget(Qt.Corner.TopRightCorner).text(), "corner")

    def test_pages_go_with_the_widget(self):
        for widget_class in (QTabWidget, TabWidget):
            with self.subTest(widget_class.__name__):
                widget = widget_class()
                page = QLabel("page")
                widget.addTab(page, "A")
                del widget
                gc.collect()
                self.assertTrue(sip.isdeleted(page))

    def test_a_removed_page_stays_alive(self):
        widget = TabWidget()
        page = QLabel("page")
        widget.addTab(page, "A")
        widget.removeTab(0)
        gc.collect()
        self.assertFalse(sip.isdeleted(page))
        self.assertEqual(widget.count(), 0)

    def test_a_page_deleted_elsewhere_leaves_with_its_tab(self):
        for widget_class in (QTabWidget, TabWidget):
            with self.subTest(widget_class.__name__):
                widget = widget_class()
                page = QLabel("page")
                widget.addTab(page, "A")
                widget.addTab(QLabel("other"), "B")
                sip.delete(page)
                self.assertEqual((widget.count(), widget.tabText(0)), (1, "B"))

    def test_a_tab_bar_given_is_owned(self):
        class Widget(TabWidget):
            def replace_bar(self):
                self.setTabBar(TabBar())

        widget = Widget()
        widget.replace_bar()
        gc.collect()
        widget.addTab(QWidget(), "A")
        self.assertEqual(widget.tabBar().count(), 1)
        self.assertIs(widget.tabBar().parent(), widget)


class Overrides(unittest.TestCase):
    def test_tab_inserted_and_removed_are_told(self):
        for widget_class in (QTabWidget, TabWidget):
            class Told(widget_class):
                def __init__(self):
                    super().__init__()
                    self.calls = []

                def tabInserted(self, index):
                    self.calls.append(("tabInserted", index))

                def tabRemoved(self, index):
                    self.calls.append(("tabRemoved", index))

            with self.subTest(widget_class.__name__):
                widget = Told()
                widget.addTab(QWidget(), "A")
                widget.insertTab(0, QWidget(), "B")
                widget.removeTab(1)
                self.assertEqual(widget.calls, [("tabInserted", 0), ("tabInserted", 0), ("tabRemoved", 1)])


class WrongTypes(unittest.TestCase):
    def test_type_errors(self):
        calls = [
            ("addTab", ("not a widget", "A")),
            ("addTab", (QWidget(), 5)),
            ("insertTab", (QWidget(), "A")),
            ("setTabPosition", (1,)),
            ("setCurrentWidget", ("page",)),
            ("setCornerWidget", (QWidget(), 1)),
        ]
        for widget_class in (QTabWidget, TabWidget):
            widget = widget_class()
            for name, arguments in calls:
                with self.subTest(widget=widget_class.__name__, call=name):
                    with self.assertRaises(TypeError):
                        getattr(widget, name)(*arguments)
            self.assertEqual(widget.count(), 0)


if __name__ == "__main__":
    unittest.main()
