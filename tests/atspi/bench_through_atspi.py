#!/usr/bin/env python3
"""Drives the bench from outside the program through the Linux accessibility bus, as a screen reader does.

Usage: bench_through_atspi.py PATH/TO/mervane

It starts a private D-Bus session (dbus-run-session), in which the accessibility bus and its registry start on
demand (at-spi-bus-launcher and at-spi2-registryd, from at-spi2-core), a virtual display (Xvfb), and the program
on that display with Qt's accessibility bridge switched on. It then finds the application on the bus and
checks that every captioned control is found by role and name, that every tab of the strip is a page tab named
after it, that pressing a page tab selects it and logs its before-click and click lines, that the accessibility
bus hears of the selection and of a tab being added, and that push buttons, check boxes and Rebuild can be
operated. Every process it starts is ended before it returns; the run is bounded well under a minute.

Exit status 0 when every check passed, 1 when one failed, 2 when a tool is missing (scripts/setup installs them).
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchsession  # noqa: E402

# The whole run, set-up included; the checks themselves take a few seconds.
RUN_LIMIT_SECONDS = 50

BENCH_TABS = ["Editor", "Editor Format", "General", "Docking", "Environment", "Advanced"]
ARROWS = ["Scroll back", "Scroll forward"]
CAPTIONED = {
    "push button": ["Add Tab", "Insert Tab", "Remove Tab", "Remove All", "Rebuild it..."],
    "check box": ["Multi Line", "Buttons", "Flat Separators", "Flat Buttons", "Hot Track", "Owner Draw"],
    "radio button": ["Standard", "Flat", "DevStudio"],
    "label": ["Align:"],
}


class Checks:
    """Counts checks and prints one line for each."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, what, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok   {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL {what}" + (f": {detail}" if detail else ""), flush=True)
        return ok


class Session:
    """The checks, against one running bench."""

    def __init__(self, bench):
        self.bench = bench
        self.Atspi = bench.Atspi
        self.checks = Checks()
        self.events = []
        self.listener = bench.listen(("object:children-changed:add", "object:state-changed:selected"), self.heard)

    def heard(self, event):
        try:
            about = event.any_data.get_name() if isinstance(event.any_data, self.Atspi.Accessible) else ""
            self.events.append((event.type, event.source.get_role_name(), event.source.get_name(), event.detail1, about))
        except Exception as failure:  # an object that went away while the event travelled
            self.events.append((event.type, "", "", 0, str(failure)))

    def log_lines(self):
        lists = [node for node in self.bench.find("list") if node.get_parent().get_role_name() != "combo box"]
        return [line.get_name() for line in self.bench.children(lists[0])] if len(lists) == 1 else None

    # --- the checks ---

    def run(self):
        if not self.checks.check("the bench is on the accessibility bus", self.bench.find_application() is not None):
            return 1

        self.controls_are_found_by_role_and_name()
        self.tabs_are_page_tabs()
        self.pressing_a_page_tab_selects_and_logs_it()
        self.add_tab_adds_a_page_tab()
        self.check_box_and_rebuild_work()

        print(f"atspi: {self.checks.passed} passed, {self.checks.failed} failed", flush=True)
        return 0 if self.checks.failed == 0 else 1

    def controls_are_found_by_role_and_name(self):
        for role, names in CAPTIONED.items():
            for name in names:
                found = self.bench.find(role, name)
                self.checks.check(f"{role} '{name}' is found", len(found) == 1, f"found {len(found)}")
        combos = self.bench.find("combo box")
        self.checks.check(
            "the alignment list is a combo box showing Top",
            [combo.get_name() for combo in combos] == ["Top"],
            str([combo.get_name() for combo in combos]),
        )
        self.checks.check("the log is a list", self.log_lines() is not None)

    def tabs_are_page_tabs(self):
        lists = self.bench.find("page tab list")
        if not self.checks.check("the strip is a page tab list", len(lists) == 1, f"found {len(lists)}"):
            return
        children = [(child.get_role_name(), child.get_name()) for child in self.bench.children(lists[0])]
        expected = [("page tab", name) for name in BENCH_TABS] + [("push button", name) for name in ARROWS]
        self.checks.check("every tab is a page tab named after it, then the arrows", children == expected, str(children))

    def pressing_a_page_tab_selects_and_logs_it(self):
        tabs = {tab.get_name(): tab for tab in self.bench.page_tabs()}
        second = tabs.get("Editor Format")
        if not self.checks.check("the second tab can be pressed", second is not None and self.bench.act(second, "Press")):
            return
        selected = self.Atspi.StateType.SELECTED
        self.checks.check(
            "the pressed page tab is selected, the first is not",
            self.bench.wait_for(lambda: self.bench.has_state(second, selected) and not self.bench.has_state(tabs["Editor"], selected)),
        )
        described = " (Text: 'Editor Format', Image: 1, Key: FORMAT, ItemData: 2000)"
        expected = ["Tab_BeforeClick:2 " + described, "Tab_Click:2 " + described]
        self.checks.check(
            "the log ends with the before-click and the click of tab 2",
            self.bench.wait_for(lambda: (self.log_lines() or [])[-2:] == expected),
            str(self.log_lines()),
        )
        told = ("object:state-changed:selected", "page tab", "Editor Format", 1, "Editor Format")
        self.checks.check(
            "the bus was told that the second tab is selected",
            self.bench.wait_for(lambda: told in self.events),
            str(self.events),
        )

    def add_tab_adds_a_page_tab(self):
        # Tab 2 is even: its click showed the command panel with Add Tab on it.
        buttons = self.bench.find("push button", "Add Tab")
        showing = self.Atspi.StateType.SHOWING
        if not self.checks.check(
            "Add Tab is on show after the even tab's click",
            len(buttons) == 1 and self.bench.wait_for(lambda: self.bench.has_state(buttons[0], showing)),
        ):
            return
        self.events.clear()
        self.checks.check("Add Tab can be pressed", self.bench.act(buttons[0], "Press"))
        names = self.bench.wait_for(lambda: [tab.get_name() for tab in self.bench.page_tabs()] if len(self.bench.page_tabs()) == 7 else None)
        self.checks.check(
            "Add Tab adds a seventh page tab named Test and a number",
            names is not None and names[:6] == BENCH_TABS and re.fullmatch(r"Test\d+", names[6]) is not None,
            str(names),
        )
        if names is None:
            return
        self.checks.check(
            "the bus was told of the new page tab",
            self.bench.wait_for(
                lambda: any(
                    event[0] == "object:children-changed:add" and event[1] == "page tab list" and event[4] == names[6]
                    for event in self.events
                )
            ),
            str(self.events),
        )

    def check_box_and_rebuild_work(self):
        multi_line = self.bench.find("check box", "Multi Line")
        rebuild = self.bench.find("push button", "Rebuild it...")
        if len(multi_line) != 1 or len(rebuild) != 1:
            self.checks.check("Multi Line and Rebuild are found", False)
            return
        checked = self.Atspi.StateType.CHECKED
        self.checks.check("Multi Line can be toggled", self.bench.act(multi_line[0], "Toggle"))
        self.checks.check("Multi Line is checked", self.bench.wait_for(lambda: self.bench.has_state(multi_line[0], checked)))
        self.checks.check("Rebuild can be pressed", self.bench.act(rebuild[0], "Press"))
        # A multi-line strip wraps so that every tab shows: none is left scrolled out of sight.
        showing = self.Atspi.StateType.SHOWING
        self.checks.check(
            "after Rebuild every page tab is on show",
            self.bench.wait_for(lambda: all(self.bench.has_state(tab, showing) for tab in self.bench.page_tabs())),
            str([(tab.get_name(), self.bench.has_state(tab, showing)) for tab in self.bench.page_tabs()]),
        )
        self.checks.check("Multi Line stays checked after Rebuild", self.bench.has_state(multi_line[0], checked))


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    if not os.access(program, os.X_OK):
        print(f"FAIL: {program} is not an executable program; build it first", flush=True)
        return 2
    missing = benchsession.missing_tools()
    if missing:
        print("FAIL: the AT-SPI check needs " + "; ".join(missing) + ". scripts/setup installs them.", flush=True)
        return 2
    if not benchsession.in_private_session():
        return benchsession.run_in_private_session(__file__, [program], RUN_LIMIT_SECONDS)
    with benchsession.Bench(program) as bench:
        return Session(bench).run()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
