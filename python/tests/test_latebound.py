"""TabControl's late-bound side from Python: invoke() by member number with the boundary's values, the events
at a Python EventSink, and the two signals that pass a bool by pointer (tabBeforeClick, tabOwnerDraw),
connected with a Flag in the pointer's place."""

import gc
import sys
import unittest
import weakref

from PyQt6 import sip
from PyQt6.QtCore import QtMsgType, qInstallMessageHandler

import qtapp
from mervane.tabs import (Access, Event, EventSink, Failure, Flag, FlagSignal, IconList, Member, TabControl,
                          eventName)

TRUE = -1  # the boundary's Boolean True
FALSE = 0


def control_with_tabs(count):
    control = TabControl()
    for number in range(1, count + 1):
        control.appendTab("Tab %d" % number, number - 1, "key%d" % number, number * 10)
    control.resize(400, 120)
    return control


def state_of(control):
    keys = [control.tabKey(index) for index in range(1, control.tabCount() + 1)]
    return control.tabCount(), control.selectedTabIndex(), keys, control.multiLine(), control.iconList()


class HookedExceptions:
    """While in use, sys.excepthook records the exceptions Qt's calls into Python raised."""

    def __enter__(self):
        self.seen = []
        sys.excepthook = lambda kind, value, trace: self.seen.append((kind, str(value)))
        return self.seen

    def __exit__(self, *exception):
        sys.excepthook = sys.__excepthook__


class CapturedWarnings:
    """While in use, Qt's warnings are recorded instead of printed."""

    def __enter__(self):
        self.warnings = []

        def handler(kind, context, message):
            if kind == QtMsgType.QtWarningMsg:
                self.warnings.append(message)

        self.previous = qInstallMessageHandler(handler)
        return self.warnings

    def __exit__(self, *exception):
        qInstallMessageHandler(self.previous)


class Invoke(unittest.TestCase):
    def test_members_answer_as_the_typed_api(self):
        cases = [
            (Member.TabCount, Access.Read, [], 3),
            (Member.TabText, Access.Read, [2], "Tab 2"),
            (Member.TabKey, Access.Read, [3], "key3"),
            (Member.TabItemData, Access.Read, [1], 10),
            (Member.TabIconIndex, Access.Read, [3], 2),
            (Member.SelectedTabIndex, Access.Read, [], 1),
            (Member.MultiLine, Access.Read, [], FALSE),
            (Member.Align, Access.Read, [], 0),
        ]
        for member, access, arguments, expected in cases:
            with self.subTest(member=member.name):
                self.assertEqual(control_with_tabs(3).invoke(member, access, arguments), expected)

    def test_writes_and_calls_change_the_strip(self):
        control = control_with_tabs(3)
        control.invoke(Member.MultiLine, Access.Write, [TRUE])
        control.invoke(Member.HotTrack, Access.Write, [TRUE])
        control.invoke(Member.AddTab, Access.Call, ["Inserted", 0, "key2", "new", 7])
        control.invoke(Member.AddTab, Access.Call, ["Last", 1, -1, "last"])
        control.invoke(Member.RemoveTab, Access.Call, ["key1"])
        self.assertEqual((control.multiLine(), control.hotTrack()), (True, True))
        self.assertEqual([control.tabKey(i) for i in range(1, 5)], ["new", "key2", "key3", "last"])
        self.assertEqual(control.tabItemData(1), 7)
        self.assertEqual(control.invoke(Member.MultiLine, Access.Read, []), TRUE)
        control.invoke(Member.RemoveAllTabs, Access.Call, [])
        self.assertEqual(control.tabCount(), 0)

    def test_refusals_raise_failure_and_change_nothing(self):
        cases = [
            (0x12345678, Access.Read, [], "0x12345678"),
            (Member.ImageCount.value + 0x100, Access.Read, [], "%#010x" % (Member.ImageCount.value + 0x100)),
            (Member.TabText, Access.Write, ["x"], "TabText"),
            (Member.Style, Access.Read, [], "Style"),
            (Member.TabText, Access.Read, [9], "9"),
            (Member.TabText, Access.Read, [], "TabText"),
            (Member.TabText, Access.Read, ["2"], "TabText"),
            (Member.MultiLine, Access.Write, [5], "MultiLine"),
            (Member.AddTab, Access.Call, ["T", 0, "nokey", "k"], "nokey"),
            (Member.RemoveTab, Access.Call, [None], "RemoveTab"),
            (Member.IconList, Access.Write, [control_with_tabs(0)], "IconList"),
        ]
        for member, access, arguments, named in cases:
            with self.subTest(member=member, access=access.name, arguments=arguments):
                control = control_with_tabs(3)
                before = state_of(control)
                with self.assertRaises(Failure) as raised:
                    control.invoke(member, access, arguments)
                self.assertIn(named, str(raised.exception))
                self.assertEqual(state_of(control), before)

    def test_wrong_argument_types_raise_type_error(self):
        control = control_with_tabs(1)
        for arguments in ((Member.TabCount, 0, []), ("TabCount", Access.Read, []), (Member.TabCount, Access.Read, 3),
                          (-1, Access.Read, [])):
            with self.subTest(arguments=arguments):
                with self.assertRaises((TypeError, OverflowError)):
                    control.invoke(*arguments)

    def test_an_icon_list_written_is_kept_alive_and_none_detaches_it(self):
        control = control_with_tabs(2)
        icons = IconList()
        watch = weakref.ref(icons)
        control.invoke(Member.IconList, Access.Write, [icons])
        del icons
        gc.collect()
        self.assertIs(control.iconList(), watch())
        self.assertIsNotNone(watch())
        control.invoke(Member.IconList, Access.Write, [None])
        gc.collect()
        self.assertIsNone(control.iconList())
        self.assertIsNone(watch())


class RecordingSink(EventSink):
    """Records every event and answers the by-reference argument with `answer`, unless it is None."""

    def __init__(self, answer=None):
        super().__init__()
        self.events = []
        self.answer = answer

    def raiseEvent(self, event, arguments):
        self.events.append((event, list(arguments)))
        if self.answer is not None and event in (Event.TabBeforeClick, Event.TabFlagEvent):
            arguments[-1] = self.answer


class Sink(unittest.TestCase):
    def test_events_reach_the_sink_with_the_boundarys_values(self):
        control = control_with_tabs(3)
        sink = RecordingSink()
        control.setEventSink(sink)
        control.clickTab(3)
        self.assertEqual(sink.events, [(Event.TabBeforeClick, [3, FALSE]), (Event.TabClick, [3])])
        self.assertEqual(eventName(Event.TabFlagEvent), "TabFlagEvent")

    def test_the_handler_answers_through_the_list(self):
        for answer, selected in ((TRUE, 1), (FALSE, 3)):
            with self.subTest(answer=answer):
                control = control_with_tabs(3)
                control.setEventSink(RecordingSink(answer))
                control.clickTab(3)
                self.assertEqual(control.selectedTabIndex(), selected)

    def test_owner_draw_asks_the_sink_for_each_tab(self):
        control = control_with_tabs(3)
        sink = RecordingSink(TRUE)
        control.setEventSink(sink)
        control.setOwnerDraw(True)
        control.grab()
        drawn = sorted(arguments[0] for event, arguments in sink.events if event == Event.TabFlagEvent)
        self.assertEqual(drawn, [1, 2, 3])

    def test_the_sink_is_kept_alive_while_it_is_set(self):
        control = control_with_tabs(2)
        sink = RecordingSink()
        watch = weakref.ref(sink)
        control.setEventSink(sink)
        del sink
        gc.collect()
        control.clickTab(2)
        self.assertEqual(len(watch().events), 2)
        control.setEventSink(None)
        gc.collect()
        self.assertIsNone(watch())
        control.clickTab(1)
        self.assertEqual(control.selectedTabIndex(), 1)

    def test_a_failing_sink_is_reported_and_the_click_goes_ahead(self):
        class Raising(EventSink):
            def raiseEvent(self, event, arguments):
                arguments[-1] = TRUE
                raise ValueError("sink failed")

        class Lengthening(EventSink):
            def raiseEvent(self, event, arguments):
                arguments.append(TRUE)

        for sink, hooked in ((Raising(), [(ValueError, "sink failed")]), (Lengthening(), [])):
            with self.subTest(sink=type(sink).__name__):
                control = control_with_tabs(3)
                control.setEventSink(sink)
                with HookedExceptions() as seen, CapturedWarnings() as warnings:
                    control.clickTab(3)
                self.assertEqual(control.selectedTabIndex(), 3)
                self.assertEqual(seen, hooked * 2)  # TabBeforeClick, then TabClick
                self.assertTrue(any("TabBeforeClick" in warning for warning in warnings), warnings)


class FlagSignals(unittest.TestCase):
    def test_a_handler_cancels_a_click_through_the_flag(self):
        control = control_with_tabs(3)
        told = []

        def before(index, cancel):
            told.append((index, bool(cancel)))
            cancel.value = index == 2

        control.tabBeforeClick.connect(before)
        control.clickTab(2)
        control.clickTab(3)
        self.assertEqual(told, [(2, False), (3, False)])
        self.assertEqual(control.selectedTabIndex(), 3)

    def test_handlers_run_in_order_each_seeing_the_answer_so_far(self):
        control = control_with_tabs(2)
        told = []
        control.tabBeforeClick.connect(lambda index, cancel: setattr(cancel, "value", True))
        control.tabBeforeClick.connect(lambda index, cancel: told.append(cancel.value))
        control.clickTab(2)
        self.assertEqual((told, control.selectedTabIndex()), ([True], 1))

    def test_disconnect_one_or_all(self):
        control = control_with_tabs(3)
        told = []

        def first(index, cancel):
            told.append(("first", index))

        def second(index, cancel):
            told.append(("second", index))

        control.tabBeforeClick.connect(first)
        control.tabBeforeClick.connect(second)
        control.clickTab(2)
        control.tabBeforeClick.disconnect(first)
        control.clickTab(3)
        control.tabBeforeClick.disconnect()
        control.clickTab(1)
        self.assertEqual(told, [("first", 2), ("second", 2), ("second", 3)])
        for slot in (first, None):
            with self.subTest(slot=slot):
                with self.assertRaises(TypeError):
                    control.tabBeforeClick.disconnect(*([slot] if slot else []))

    def test_owner_draw_handler_asks_for_the_default_drawing(self):
        plain = control_with_tabs(3).grab().toImage()
        pictures = {}
        for answer in (True, False):
            control = control_with_tabs(3)
            drawn = []

            def draw(index, left, top, width, height, selected, hot, focused, draw_default):
                drawn.append((index, selected))
                draw_default.value = answer

            control.tabOwnerDraw.connect(draw)
            control.setOwnerDraw(True)
            pictures[answer] = control.grab().toImage()
            self.assertEqual(sorted(drawn), [(1, True), (2, False), (3, False)])
        self.assertEqual(pictures[True], plain)
        self.assertNotEqual(pictures[False], plain)

    def test_emit_raises_the_signal_and_gives_back_the_answer(self):
        control = control_with_tabs(3)
        control.tabBeforeClick.connect(lambda index, cancel: setattr(cancel, "value", index == 2))
        told = []
        control.tabOwnerDraw.connect(lambda *arguments: told.append(arguments[:-1]))
        for index, expected in ((2, True), (3, False)):
            flag = Flag(False)
            control.tabBeforeClick.emit(index, flag)
            self.assertEqual(flag.value, expected)
        control.tabOwnerDraw.emit(1, 2, 3, 4, 5, True, False, True, Flag())
        self.assertEqual(told, [(1, 2, 3, 4, 5, True, False, True)])
        self.assertEqual(control.selectedTabIndex(), 1)

    def test_wrong_use_raises_type_error(self):
        control = control_with_tabs(1)
        for call in (lambda: control.tabBeforeClick.connect(3),
                     lambda: control.tabBeforeClick.emit(1, True),
                     lambda: control.tabBeforeClick.emit(1),
                     lambda: control.tabOwnerDraw.emit(1, Flag()),
                     lambda: FlagSignal()):
            with self.assertRaises(TypeError):
                call()

    def test_a_raising_handler_is_the_hooks_and_the_strip_goes_on_as_without_it(self):
        def before(index, cancel):
            cancel.value = True
            raise KeyError("handler failed")

        control = control_with_tabs(3)
        control.tabBeforeClick.connect(before)
        with HookedExceptions() as seen, CapturedWarnings() as warnings:
            control.clickTab(3)
        self.assertEqual(seen, [(KeyError, "'handler failed'")])
        self.assertEqual(control.selectedTabIndex(), 3)
        self.assertEqual(len(warnings), 1)

        def draw(*arguments):
            arguments[-1].value = False
            raise KeyError("handler failed")

        plain = control_with_tabs(3).grab().toImage()
        control = control_with_tabs(3)
        control.tabOwnerDraw.connect(draw)
        control.setOwnerDraw(True)
        with HookedExceptions() as seen, CapturedWarnings():
            picture = control.grab().toImage()
        self.assertEqual(seen, [(KeyError, "'handler failed'")] * 3)
        self.assertEqual(picture, plain)

    def test_a_deleted_control_is_told(self):
        control = control_with_tabs(1)
        signal = control.tabBeforeClick
        sip.delete(control)
        with self.assertRaises(RuntimeError):
            signal.connect(lambda index, cancel: None)

    def test_handlers_go_with_the_control(self):
        class Handler:
            def __call__(self, index, cancel):
                pass

        control = control_with_tabs(1)
        handler = Handler()
        watch = weakref.ref(handler)
        control.tabBeforeClick.connect(handler)
        control.tabOwnerDraw.connect(handler)
        del handler
        gc.collect()
        self.assertIsNotNone(watch())
        del control
        gc.collect()
        self.assertIsNone(watch())


if __name__ == "__main__":
    unittest.main()
