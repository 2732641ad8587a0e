#!/usr/bin/python3
"""Uses a running Tarnwick as a person at an X desktop does.

    xdnd_drops.py [--drop STICK] -- COMMAND...

Starts COMMAND (the Linux tool, or the Windows one under Wine) on the X display in $DISPLAY
and waits for its window, which must show the tool's icon. With --drop it acts as an X drag
source (the XDND protocol, with the files as a text/uri-list): it drops STICK/grldr, then the
rest of STICK's files in one drop, closes any message box the drops raise as a window manager
closes a window, clicks the write button and waits for STICK/menu.lst. Then it closes the
window as a window manager does and requires exit status 0.
"""

import os
import subprocess
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display, protocol

# Where the list and the write button sit in the window, as the window's form lays them out.
LIST_CENTRE = (18 + 415 // 2, 76 + 245 // 2)
WRITE_BUTTON_CENTRE = (441 + 24 // 2, 285 + 34 // 2)
XDND_VERSION = 5

screen = display.Display()
root = screen.screen().root
atom = screen.intern_atom
process = None


def fail(message):
    print(f"xdnd_drops: {message}", file=sys.stderr)
    if process and process.poll() is None:
        process.kill()
    sys.exit(1)


def title(window):
    name = window.get_full_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"))
    return name.value.decode() if name else window.get_wm_name()


def top_windows():
    """The mapped top-level windows named as the tool's windows are, oldest first."""
    found = []
    for window in root.query_tree().children:
        try:
            if window.get_attributes().map_state == X.IsViewable and title(window) == "Tarnwick":
                found.append(window)
        except Exception:  # a window that went away while it was looked at
            continue
    return found


def wait_for(what, check, seconds):
    deadline = time.monotonic() + seconds
    while True:
        if process.poll() is not None:
            fail(f"the tool ended with status {process.returncode} while waiting for {what}")
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"no {what} within {seconds} s")
        handle_events()
        time.sleep(0.05)


class DragSource:
    """The source side of XDND: one window that owns the selection and answers for it."""

    def __init__(self):
        self.window = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                         event_mask=X.PropertyChangeMask)
        self.uris = b""
        self.status = None
        self.finished = False

    def server_time(self):
        # The time of a property change on our own window: a real server time, which
        # selection owners and requestors compare.
        self.window.change_property(atom("_TARNWICK_TIME"), Xatom.STRING, 8, b"")
        while True:
            event = screen.next_event()
            if event.type == X.PropertyNotify and event.window == self.window:
                return event.time
            self.handle(event)

    def send(self, target, message, data):
        target.send_event(protocol.event.ClientMessage(
            window=target, client_type=atom(message), data=(32, data + [0] * (5 - len(data)))))
        screen.flush()

    def handle(self, event):
        if event.type == X.SelectionRequest and event.selection == atom("XdndSelection"):
            prop = event.property or event.target
            if event.target == atom("text/uri-list"):
                event.requestor.change_property(prop, event.target, 8, self.uris)
            elif event.target == atom("TARGETS"):
                event.requestor.change_property(prop, Xatom.ATOM, 32, [atom("text/uri-list")])
            else:
                prop = X.NONE
            event.requestor.send_event(protocol.event.SelectionNotify(
                time=event.time, requestor=event.requestor, selection=event.selection,
                target=event.target, property=prop))
            screen.flush()
        elif event.type == X.ClientMessage and event.window == self.window:
            if event.client_type == atom("XdndStatus"):
                self.status = event.data[1][1]
            elif event.client_type == atom("XdndFinished"):
                self.finished = True

    def drop(self, target, at, paths):
        self.uris = b"".join(b"file://" + urllib.parse.quote(os.fsencode(path)).encode() + b"\r\n"
                             for path in paths)
        self.status = None
        self.finished = False
        now = self.server_time()
        self.window.set_selection_owner(atom("XdndSelection"), now)
        source = self.window.id
        self.send(target, "XdndEnter", [source, XDND_VERSION << 24, atom("text/uri-list")])
        self.send(target, "XdndPosition", [source, 0, (at[0] << 16) | at[1], now,
                                           atom("XdndActionCopy")])
        wait_for("answer to the drag (XdndStatus)", lambda: self.status is not None, 10)
        if not self.status & 1:
            fail("the tool refused the drag of files")
        self.send(target, "XdndDrop", [source, 0, now])
        wait_for("end of the drop (XdndFinished)", lambda: self.finished, 10)


def close(window):
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=atom("WM_PROTOCOLS"),
        data=(32, [atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0])))
    screen.flush()


def close_boxes(main):
    """Closes the message boxes a drop raised: they come after the drop itself."""
    deadline = time.monotonic() + 1.5
    while time.monotonic() < deadline:
        handle_events()
        for window in top_windows():
            if window != main:
                close(window)
                deadline = time.monotonic() + 1.5
        time.sleep(0.05)


def click(window, at):
    from Xlib.ext import xtest
    x, y = at_root(window, at)
    xtest.fake_input(screen, X.MotionNotify, x=x, y=y)
    screen.sync()
    time.sleep(0.2)
    xtest.fake_input(screen, X.ButtonPress, 1)
    xtest.fake_input(screen, X.ButtonRelease, 1)
    screen.sync()


def at_root(window, at):
    corner = window.translate_coords(root, 0, 0)
    return -corner.x + at[0], -corner.y + at[1]


source = None


def handle_events():
    while screen.pending_events():
        source.handle(screen.next_event())


def main():
    global process, source
    stick = sys.argv[sys.argv.index("--drop") + 1] if "--drop" in sys.argv else None
    command = sys.argv[sys.argv.index("--") + 1:]
    source = DragSource()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL)
    # The first start under Wine may take a while.
    main_window = wait_for("window of the tool", lambda: (top_windows() or [None])[0], 60)
    wait_for("icon on the window",
             lambda: main_window.get_full_property(atom("_NET_WM_ICON"), X.AnyPropertyType), 10)
    if atom("WM_DELETE_WINDOW") not in (main_window.get_wm_protocols() or []):
        fail("the window cannot be closed by a window manager")
    done = "started and showed its window with its icon"
    if stick:
        drop_and_write(main_window, stick)
        done = "took real drops and wrote menu.lst"
    close(main_window)
    try:
        status = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fail("the tool was closed but still ran after 10 s")
    if status != 0:
        fail(f"the tool was closed and ended with status {status}")
    print(f"xdnd_drops: the tool {done}, and closed, exited with 0")


def drop_and_write(main_window, stick):
    names = sorted(os.path.relpath(os.path.join(folder, name), stick)
                   for folder, _, files in os.walk(stick) for name in files)
    entries = [name for name in names if name not in ("grldr", "menu.lst")]
    # The window is drawn by then, and Wine has told X it takes drops.
    wait_for("drop support on the window",
             lambda: main_window.get_full_property(atom("XdndAware"), Xatom.ATOM), 10)
    time.sleep(0.5)

    target_point = at_root(main_window, LIST_CENTRE)
    source.drop(main_window, target_point, [os.path.join(stick, "grldr")])
    close_boxes(main_window)
    source.drop(main_window, target_point, [os.path.join(stick, name) for name in entries])
    close_boxes(main_window)

    menu = os.path.join(stick, "menu.lst")
    click(main_window, WRITE_BUTTON_CENTRE)
    wait_for("menu.lst written", lambda: os.path.exists(menu), 10)
    close_boxes(main_window)


if __name__ == "__main__":
    main()
