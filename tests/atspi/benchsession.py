"""The bench running on a virtual display with a private accessibility bus, for programs that drive it from
outside, as a screen reader does: tests/atspi/bench_through_atspi.py and scripts/screenshots.

A program using it re-runs itself inside a private D-Bus session (run_in_private_session), in which the
accessibility bus and its registry (at-spi-bus-launcher and at-spi2-registryd, from at-spi2-core) start on
demand; when that session ends, every process it started is ended too. Inside it, Bench starts a virtual display
(Xvfb) and the program on it with Qt's accessibility bridge switched on, and finds the program on the bus.
"""

import os
import shutil
import signal
import subprocess
import sys
import time
import warnings

SESSION_MARKER = "MERVANE_PRIVATE_BUS_SESSION"
AT_SPI_BUS_LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
# How long a wait for the program to do what it was asked lasts at most.
SETTLE_SECONDS = 5
# How long the program may take to appear on the accessibility bus.
START_SECONDS = 20
SCREEN = "1024x768x24"


def missing_tools(more=()):
    """The tools needed that are not installed, each with the Debian package that brings it; `more` adds
    (tool, package) pairs of the caller's own."""
    missing = []
    for tool, package in (("dbus-run-session", "dbus-bin"), ("Xvfb", "xvfb"), *more):
        if shutil.which(tool) is None:
            missing.append(f"{tool} (package {package})")
    if not any(os.access(path, os.X_OK) for path in AT_SPI_BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher (package at-spi2-core)")
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError):
        missing.append(f"the AT-SPI bindings for {sys.executable} (packages python3-gi and gir1.2-atspi-2.0)")
    return missing


def in_private_session():
    return os.environ.get(SESSION_MARKER) == "1"


def run_in_private_session(script, arguments, limit_seconds):
    """Runs `script arguments` again inside a fresh D-Bus session, in a process group of its own, and ends
    whatever is left of that group afterwards. Returns the script's exit status (1 when it overran)."""
    session = subprocess.Popen(
        ["dbus-run-session", "--", sys.executable, os.path.abspath(script), *arguments],
        env=dict(os.environ, **{SESSION_MARKER: "1"}),
        start_new_session=True,
    )
    try:
        return session.wait(timeout=limit_seconds)
    except subprocess.TimeoutExpired:
        print(f"FAIL: {os.path.basename(script)} did not finish within {limit_seconds} seconds", flush=True)
        return 1
    finally:
        end_process_group(session.pid)


def end_process_group(group):
    """Ends every process of a group (the session's bus daemons and the services it started on demand) and
    waits until they are gone."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(group, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            try:
                os.killpg(group, 0)
            except ProcessLookupError:
                return
            time.sleep(0.05)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Display:
    """A virtual X display of our own, on the first free display number."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            stop(self.server)
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"

    def close(self):
        stop(self.server)


def program_environment(display):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("WAYLAND_DISPLAY", None)
    # Under AddressSanitizer, strict string checks stop the program before our code runs: libxkbcommon-x11
    # (outside this project) reads the X keymap's names with strndup past their end. Everything else stays on.
    sanitizer = env.get("ASAN_OPTIONS")
    if sanitizer:
        env["ASAN_OPTIONS"] = ":".join(
            option for option in sanitizer.split(":") if not option.startswith("strict_string_checks")
        )
    return env


class Bench:
    """The program running on its own display, found on the accessibility bus, with what a driver needs: the
    tree of accessible objects, their states, actions and places, and waiting for the program to act."""

    def __init__(self, program, extra_env=None, arguments=()):
        # Debian 12's bindings mark names used here deprecated in favour of names they do not have yet.
        warnings.simplefilter("ignore", DeprecationWarning)
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib

        self.Atspi = Atspi
        self.GLib = GLib
        self.display = Display()
        env = program_environment(self.display.name)
        env.update(extra_env or {})
        self.process = subprocess.Popen([program, *arguments], env=env)
        self.app = None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        stop(self.process)
        self.display.close()

    # --- the bus ---

    def pump(self):
        context = self.GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_for(self, condition, seconds=SETTLE_SECONDS):
        """Lets the bus deliver until condition() holds or time runs out; returns its last value."""
        deadline = time.monotonic() + seconds
        while True:
            self.pump()
            value = condition()
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.05)

    def find_application(self):
        """The program's application object on the bus, once it is there; None when it does not come."""

        def running():
            desktop = self.Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            return None

        self.app = self.wait_for(running, seconds=START_SECONDS)
        return self.app

    def listen(self, events, heard):
        """Calls heard(event) for each event of the given AT-SPI types while the bus is pumped."""
        listener = self.Atspi.EventListener.new(heard)
        for event in events:
            listener.register(event)
        return listener

    # --- the tree ---

    def descendants(self, root=None):
        found = []
        pending = [root or self.app]
        while pending:
            node = pending.pop()
            found.append(node)
            for i in range(node.get_child_count() - 1, -1, -1):
                child = node.get_child_at_index(i)
                if child is not None:
                    pending.append(child)
        return found

    def find(self, role, name=None):
        return [
            node
            for node in self.descendants()
            if node.get_role_name() == role and (name is None or node.get_name() == name)
        ]

    def the(self, role, name=None):
        """The one object of a role (and name); raises when there is none or more than one."""
        found = self.find(role, name)
        if len(found) != 1:
            raise LookupError(f"{len(found)} objects of role {role!r} named {name!r}")
        return found[0]

    def children(self, node):
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]

    def page_tabs(self):
        return [tab for tab in self.children(self.the("page tab list")) if tab.get_role_name() == "page tab"]

    def has_state(self, node, state):
        return node.get_state_set().contains(state)

    def act(self, node, action):
        """Runs the named action of an object; False when it has no such action."""
        names = [self.Atspi.Action.get_action_name(node, i) for i in range(self.Atspi.Action.get_n_actions(node))]
        if action not in names:
            return False
        return self.Atspi.Action.do_action(node, names.index(action))

    def extents(self, node):
        """An object's rectangle on the screen: (x, y, width, height)."""
        box = node.get_extents(self.Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height
