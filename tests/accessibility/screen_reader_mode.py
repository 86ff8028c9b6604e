#!/usr/bin/env python3
"""LIRAVO beside a screen reader, as the screen reader meets it on the accessibility bus.

No screen reader runs: this script takes its place. It starts a display (Xvfb) and a
session bus of its own (dbus-run-session, which brings up the accessibility bus on the
first question), starts liravo with the screen-reader mode forced on in its settings
file, listens to every event LIRAVO sends on the accessibility bus, and drives it with
key presses (xdotool). It checks what a screen reader would hear:

  - the unit and option keys (Alt+T, Alt+B, Alt+M, Alt+V, Alt+Q) leave the focus in the
    text box, and each change is announced once;
  - a key typed into the text box changes the length box only: the boxes whose numbers
    stay the same send nothing;
  - the pause button, pressed while it has the focus, says its new name while it still has
    it; Alt+P from the text box announces the pause there;
  - after a file is chosen in the file chooser (titled for what it is for) the main
    window is active again and the text box has the focus.

usage: screen_reader_mode.py LIRAVO_PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

INNER = "--inside-session"


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def start_display():
    """An X server of our own; its number once it takes connections."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        fail("Xvfb did not start")
    return server, ":" + number.decode().strip()


def outer(program):
    """Display, folders and a session bus of their own; the checks run inside the bus."""
    for tool in ("Xvfb", "xdotool", "dbus-run-session"):
        if not shutil.which(tool):
            fail(tool + " is missing: scripts/setup installs it")
    server, display = start_display()
    try:
        with tempfile.TemporaryDirectory() as home:
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(os.environ)
            for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
                env.pop(name, None)
            env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime, HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_STATE_HOME=os.path.join(home, "state"),
                       XDG_DATA_HOME=os.path.join(home, "data"),
                       NO_AT_BRIDGE="1")  # this script's own GTK, if any, stays off the bus
            result = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, INNER, program],
                                    env=env, timeout=300)
            return result.returncode
    finally:
        server.terminate()
        server.wait(10)


# ---------------------------------------------------------------------------------------
# Inside the session bus.

class Bus:
    """The events LIRAVO sends, as a screen reader receives them."""

    def __init__(self):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib
        import pyatspi
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        self.focused = None  # (role, name) of the object that got the focus last
        pyatspi.Registry.registerEventListener(
            self.heard, "object:state-changed:focused", "object:property-change:accessible-name",
            "object:property-change:accessible-description", "object:text-changed", "object:text-caret-moved",
            "object:text-selection-changed", "object:state-changed:showing", "window:activate")

    def heard(self, event):
        try:
            source = event.source
            who = (source.getRoleName(), source.name)
        except Exception:  # gone already
            return
        if event.type.startswith("object:state-changed:focused") or event.type.startswith("object:state-changed:showing"):
            if not event.detail1:
                return
        if event.type.startswith("object:state-changed:focused"):
            self.focused = who
        # What a screen reader presents: the object's new description or name as it now is.
        data = event.any_data
        if event.type.startswith("object:property-change:accessible-description"):
            data = source.description
        elif event.type.startswith("object:property-change:accessible-name") or event.type.startswith("object:state-changed:showing"):
            data = source.name
        self.events.append({"type": event.type, "who": who, "data": data,
                            "detail1": event.detail1, "focused": self.focused})
        if os.environ.get("LIRAVO_ATSPI_DEBUG"):
            print("    event %s %s %r" % (event.type, who, data), flush=True)

    def pump(self, seconds=0.0, until=None):
        end = time.monotonic() + seconds
        while True:
            while self.context.pending():
                self.context.iteration(False)
            if until and until():
                return True
            if time.monotonic() >= end:
                return bool(until and until())
            time.sleep(0.02)

    def clear(self):
        self.pump(0.5)
        self.events = []

    def application(self, name):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        return None


def find(root, role, name, prefix=False):
    """The first object of this role and name (or name start) below root, breadth first."""
    queue = [root]
    while queue:
        obj = queue.pop(0)
        try:
            if obj.getRoleName() == role and (obj.name.startswith(name) if prefix else obj.name == name):
                return obj
            queue.extend(obj.getChildAtIndex(i) for i in range(obj.childCount))
        except Exception:
            continue
    return None


def dump(root, depth=0):
    """The tree below root, for a failure's message."""
    try:
        print("  " * depth + "%s %r" % (root.getRoleName(), root.name), flush=True)
        for i in range(root.childCount):
            if depth < 6:
                dump(root.getChildAtIndex(i), depth + 1)
    except Exception as error:
        print("  " * depth + "(gone: %s)" % error, flush=True)


def has_state(obj, state):
    return obj.getState().contains(state)


def key(*presses):
    for press in presses:
        subprocess.run(["xdotool", "key", press], check=True)


def main_window_id():
    found = subprocess.run(["xdotool", "search", "--name", "^LIRAVO ver"], capture_output=True, text=True).stdout.split()
    return found[0] if found else None


class Checks:
    def __init__(self, program):
        self.bus = Bus()
        self.failures = []
        home = os.environ["HOME"]
        config = os.path.join(os.environ["XDG_CONFIG_HOME"], "liravo")
        os.makedirs(config)
        with open(os.path.join(config, "liravo.ini"), "w", encoding="utf-8") as ini:
            ini.write("[LIRAVO]\naudio=none\nscreenreader= 1\n")
        self.sample = os.path.join(home, "sample.txt")
        with open(self.sample, "w", encoding="utf-8") as f:
            f.write("saluton amiko\nbonan tagon\n")
        env = dict(os.environ)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.pop("NO_AT_BRIDGE", None)
        log = open(os.environ.get("LIRAVO_ATSPI_LOG", os.devnull), "w")
        self.liravo = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=log)
        if not self.bus.pump(60, lambda: main_window_id() is not None and self.bus.application("liravo")):
            fail("liravo did not come up on the accessibility bus")
        self.app = self.bus.application("liravo")
        self.window = main_window_id()
        self.frame = None
        self.bus.pump(30, lambda: self.find_frame())
        self.text = find(self.frame, "text", "読み上げるテキスト")
        self.pause = find(self.frame, "push button", "一時停止", prefix=True)
        if not (self.text and self.pause):
            dump(self.app)
            fail("the text box or the pause button is not on the accessibility bus")

    def find_frame(self):
        for i in range(self.app.childCount):
            child = self.app.getChildAtIndex(i)
            if child is not None and child.getRoleName() == "frame" and child.name.startswith("LIRAVO ver"):
                self.frame = child
                return True
        return False

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
            print("  not so: " + message, flush=True)

    def focus_text_box(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=False)
        self.text.queryComponent().grabFocus()
        if not self.bus.pump(10, lambda: has_state(self.text, self.bus.pyatspi.STATE_FOCUSED)):
            fail("the text box did not take the focus")

    def focus_moves(self):
        return [e["who"] for e in self.bus.events if e["type"].startswith("object:state-changed:focused")]

    def said(self):
        """The notifications that appeared: what a screen reader says at once."""
        return [e["data"] for e in self.bus.events
                if e["type"].startswith("object:state-changed:showing") and e["who"][0] == "notification"]

    def unit_keys_keep_the_focus(self):
        print("the unit and option keys leave the focus in the text box", flush=True)
        self.focus_text_box()
        subprocess.run(["xdotool", "type", "--delay", "20", "abc def"], check=True)
        for press, words in [("alt+t", "単語"), ("alt+b", "文"), ("alt+m", "文字"), ("alt+v", "単語単位 オン"),
                             ("alt+q", ">無視 オン")]:
            self.bus.clear()
            key(press)
            self.bus.pump(5, lambda: self.said())
            self.bus.pump(0.5)
            self.expect(not self.focus_moves(), "%s leaves the focus in the text box, but it went to %s"
                        % (press, self.focus_moves()))
            self.expect(self.said() == [words], "%s is announced once as %s: %s" % (press, words, self.said()))
        self.expect(has_state(self.text, self.bus.pyatspi.STATE_FOCUSED), "the text box keeps the focus")

    def unchanged_boxes_send_nothing(self):
        print("a typed key changes the length box only", flush=True)
        self.focus_text_box()
        self.bus.clear()
        key("x")
        self.bus.pump(2, lambda: any(e["who"][1] == "文字数" for e in self.bus.events))
        self.bus.pump(0.5)
        boxes = {"文字数", "開始位置", "読み上げ文字数", "設定値（1回に読む文字数）"}
        senders = sorted({e["who"][1] for e in self.bus.events if e["who"][1] in boxes})
        self.expect(senders == ["文字数"], "only the length box sends events, not %s" % senders)
        self.bus.clear()
        key("Home")
        self.bus.pump(1)
        senders = sorted({e["who"][1] for e in self.bus.events if e["who"][1] in boxes})
        self.expect(senders == [], "a caret move changes no box, yet %s sent events" % senders)

    def pause_is_said(self):
        print("the pause button says its new name while it has the focus", flush=True)
        self.pause.queryComponent().grabFocus()
        if not self.bus.pump(10, lambda: has_state(self.pause, self.bus.pyatspi.STATE_FOCUSED)):
            fail("the pause button did not take the focus")
        self.bus.clear()
        key("space")
        renamed = lambda: [e for e in self.bus.events
                           if e["type"].startswith("object:property-change:accessible-name")
                           and e["who"] == ("push button", "再開")]
        self.bus.pump(5, lambda: renamed())
        self.bus.pump(0.5)
        events = renamed()
        self.expect(events, "the button's name becomes 再開")
        # The focus went to the button before the key, under its old name; nothing took it since.
        self.expect(all(e["focused"][0] == "push button" and e["focused"][1].startswith("一時停止") for e in events),
                    "the new name comes while the button has the focus: %s" % [e["focused"] for e in events])
        self.expect(not self.focus_moves(), "the focus stays on the button: %s" % self.focus_moves())
        self.expect(has_state(self.pause, self.bus.pyatspi.STATE_FOCUSED), "the button keeps the focus")
        self.expect(self.said() == ["再開"], "the new name is announced once: %s" % self.said())
        print("Alt+P from the text box announces the state there", flush=True)
        self.focus_text_box()
        self.bus.clear()
        key("alt+p")
        self.bus.pump(5, lambda: self.said())
        self.bus.pump(0.5)
        self.expect(self.said() == ["一時停止"], "the resume is announced once: %s" % self.said())
        self.expect(not self.focus_moves(), "the focus stays in the text box: %s" % self.focus_moves())

    def chosen_file_leaves_the_window_focused(self):
        print("after a file is chosen the main window is active and the text box focused", flush=True)
        self.focus_text_box()
        self.bus.clear()
        key("alt+f")
        # Enter once the entry is heard, as a user of a screen reader chooses it.
        entry = ("menu item", "開く(ｺﾓﾝﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽ)")
        if not self.bus.pump(20, lambda: entry in self.focus_moves()):
            self.expect(False, "Alt+F opens the file menu on its first entry: %s" % self.focus_moves())
            return
        key("Return")
        title = "開くテキストファイルの選択 - LIRAVO"
        dialog = []
        found = self.bus.pump(20, lambda: dialog.append(find(self.app, "dialog", title)) or dialog[-1] is not None)
        self.expect(found, "the file chooser is titled %s" % title)
        if not found:
            return
        time.sleep(0.5)
        subprocess.run(["xdotool", "type", "--delay", "20", self.sample], check=True)
        key("Return")
        opened = self.bus.pump(20, lambda: self.sample in self.frame.name)
        self.expect(opened, "the file was opened: %s" % self.frame.name)
        self.bus.pump(10, lambda: has_state(self.text, self.bus.pyatspi.STATE_FOCUSED)
                      and has_state(self.frame, self.bus.pyatspi.STATE_ACTIVE))
        self.expect(has_state(self.frame, self.bus.pyatspi.STATE_ACTIVE), "the main window is active")
        self.expect(has_state(self.text, self.bus.pyatspi.STATE_FOCUSED), "the text box has the focus")
        focused = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip()
        self.expect(focused == self.window, "the keyboard goes to the main window (%s, not %s)" % (self.window, focused))

    def run(self):
        try:
            self.unit_keys_keep_the_focus()
            self.unchanged_boxes_send_nothing()
            self.pause_is_said()
            self.chosen_file_leaves_the_window_focused()
        finally:
            self.liravo.kill()
            self.liravo.wait(10)
        if self.failures:
            print("FAILED: %d check(s)" % len(self.failures), flush=True)
            return 1
        print("all checks passed", flush=True)
        return 0


def inner(program):
    # The accessibility bus comes up on the first question; Qt programs started after it
    # find it through the session bus.
    return Checks(program).run()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == INNER:
        sys.exit(inner(sys.argv[2]))
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(outer(os.path.abspath(sys.argv[1])))
