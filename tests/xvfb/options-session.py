#!/usr/bin/env python3
"""One whole session of the options window on a private X server, driven by real input events.

An administrator of level 0 opens the window, types a new value into a length on every page that
shows lengths, locks it with its lock button, types into a second length left open, and presses
OK; `zorhost settings` (another process) must then find the values and locks at level 0. A user
reopens the window: the locked length shows the administrator's value with its field disabled,
the open one takes the user's own value, and OK saves that value only.

Keys and clicks go through the X server (xdotool, XTEST), as a person's would. The controls are
found by their accessible names and the positions the window reports through the accessibility
bus, never by fixed positions of today's layout. Every wait polls and is bounded.

  options-session.py ZORHOST WORK_DIR
Exit code 77 (skipped) when the X server, xdotool, xwd, the session bus or the accessibility
bindings are not installed.
"""

import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
WINDOW_TITLE = "Drafting Options"
REPOSITORY = "DraftingOptions"
# The words the window's descriptions give a length's unit in, and the unit in metres.
UNITS = {"millimetres": 0.001, "centimetres": 0.01, "metres": 1.0, "inches": 0.0254}
WAIT = 20.0  # the longest any one step may take on a loaded machine


class Failure(Exception):
    pass


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def log(text):
    print(f"[{time.monotonic() - START:6.2f}s] {text}", flush=True)


START = time.monotonic()


def wait_until(what, probe, timeout=WAIT, interval=0.05):
    """probe() until it answers something true; its answer, or Failure naming what was awaited."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            answer = probe()
            if answer:
                return answer
        except Failure:
            raise
        except Exception as error:  # the accessibility bus may answer late while a window builds
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


def run(args, timeout=WAIT, env=None, check=True):
    try:
        done = subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(args)} did not end within {timeout:.0f} s")
    if check and done.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.strip()}")
    return done


# ---- the X server ------------------------------------------------------------------------------


class XServer:
    """A private Xvfb on the first free display number, which it reports itself."""

    def __init__(self, log_file):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stdout=log_file, stderr=subprocess.STDOUT)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.2)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.stop()
            raise Failure("Xvfb did not report its display number")
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def xdotool(*args):
    return run(["xdotool", *[str(a) for a in args]], timeout=10).stdout


# ---- the window, as the accessibility bus reports it ------------------------------------------


class Window:
    """A zorhost options window: its process, its X window and its accessible tree."""

    def __init__(self, host, admin_level, env, log_file):
        args = [host] + (["--admin-level", str(admin_level)] if admin_level is not None else [])
        self.process = subprocess.Popen(args + ["options"], env=env, stdout=log_file,
                                        stderr=subprocess.STDOUT)
        self.dialog = wait_until(f"the window of process {self.process.pid}", self._find_dialog)
        self.xid = wait_until("its X window", self._find_xid)
        self.focus()

    def _find_dialog(self):
        if self.process.poll() is not None:
            raise Failure(f"zorhost options ended early ({self.process.returncode})")
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_process_id() != self.process.pid:
                continue
            for j in range(app.get_child_count()):
                child = app.get_child_at_index(j)
                if child is not None and child.get_name() == WINDOW_TITLE and has_state(
                        child, Atspi.StateType.SHOWING):
                    return child
        return None

    def _find_xid(self):
        found = run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                     "--name", f"^{WINDOW_TITLE}$"], timeout=10, check=False).stdout.split()
        return found[0] if found else None

    def focus(self):
        # No window manager runs: the window is given the input focus, and Qt must see it active
        # before keys are sent.
        def active():
            if not has_state(self.dialog, Atspi.StateType.ACTIVE):
                run(["xdotool", "windowfocus", self.xid], timeout=10, check=False)
                return False
            return True

        wait_until("the window to be active", active, interval=0.2)

    def find(self, role, name, showing=True):
        """The control of that role and accessible name; with showing, one shown on screen."""
        matches = [a for a in walk(self.dialog) if a.get_role_name() == role and
                   a.get_name() == name and (not showing or on_screen(a))]
        return matches[0] if matches else None

    def need(self, role, name):
        return wait_until(f"the {role} '{name}'", lambda: self.find(role, name))

    def select_page(self, title):
        """Clicks the page's tab, scrolling the tab bar first where the window is too narrow."""
        def shown():
            # The tab list is named after its current tab; a newer Qt also says which is chosen.
            tab = self.find("page tab", title, showing=False)
            return tab is not None and (has_state(tab, Atspi.StateType.SELECTED) or
                                        tab.get_parent().get_name() == title)

        for _ in range(20):
            if shown():
                return
            tab = wait_until(f"the tab of '{title}'",
                             lambda: self.find("page tab", title, showing=False))
            bar = tab.get_parent()
            bx, by, bw, bh = extents(bar)
            x, y, width, height = extents(tab)
            centre = x + width // 2
            arrows = [a for a in walk(bar)
                      if a.get_role_name() == "push button" and on_screen(a)]
            hidden = not bx <= centre < bx + bw or any(
                extents(a)[0] <= centre < extents(a)[0] + extents(a)[2] for a in arrows)
            if not hidden:
                click(tab)
                wait_until(f"the page '{title}' to be shown", shown)
                return
            arrow = "Scroll Left" if centre < bx else "Scroll Right"
            click(wait_until(f"the tab bar's '{arrow}'",
                             lambda: next((a for a in arrows if a.get_name() == arrow), None)))
        raise Failure(f"could not bring the tab of '{title}' into view")

    def page_titles(self):
        return [a.get_name() for a in walk(self.dialog) if a.get_role_name() == "page tab"]

    def lengths(self):
        """The length fields shown: (name, value, unit in metres), as their descriptions say."""
        found = []
        for a in walk(self.dialog):
            if a.get_role_name() != "text" or not on_screen(a):
                continue
            value = read_length(a)
            if value:
                found.append((a.get_name(), value[0], value[1]))
        return found

    def screenshot(self, path):
        dump = path + ".xwd"
        run(["xwd", "-silent", "-id", self.xid, "-out", dump], timeout=10)
        with open(dump, "rb") as f:
            write_png(path, *xwd_pixels(f.read()))
        os.remove(dump)
        log(f"screenshot {path}")

    def close_with(self, button):
        click(self.need("push button", button))
        try:
            code = self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the window stayed open after {button}")
        if code != 0:
            raise Failure(f"zorhost options exited with {code} after {button}")

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def walk(root):
    """The accessible tree from root, without the insides of what is hidden (the other pages);
    a hidden node itself is listed, as a tab scrolled out of the tab bar must be."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        if has_state(node, Atspi.StateType.SHOWING):
            stack.extend(node.get_child_at_index(i)
                         for i in reversed(range(node.get_child_count())))


def has_state(accessible, state):
    return accessible is not None and accessible.get_state_set().contains(state)


def extents(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    return box.x, box.y, box.width, box.height


def on_screen(accessible):
    x, y, width, height = extents(accessible)
    return has_state(accessible, Atspi.StateType.SHOWING) and width > 0 and height > 0


def text_of(accessible):
    return accessible.get_text(0, accessible.get_character_count())


def read_length(field):
    """(value as shown, the unit in metres) from a field's description, None for no length."""
    m = re.search(r", (-?[0-9.,]+) (" + "|".join(UNITS) + r")\b", field.get_description() or "")
    return (m.group(1), UNITS[m.group(2)]) if m else None


def page_area(accessible):
    """The part of the window that shows the page, which scrolls: the tab widget's page stack."""
    up = accessible.get_parent()
    while up is not None and up.get_role_name() not in ("layered pane", "dialog"):
        up = up.get_parent()
    return up if up is not None and up.get_role_name() == "layered pane" else None


def scroll_into_view(accessible):
    """Turns the wheel over the page's left margin, where only labels lie, until it shows."""
    area = page_area(accessible)
    if area is None:
        return
    for _ in range(40):
        ax, ay, aw, ah = extents(area)
        x, y, width, height = extents(accessible)
        centre = y + height // 2
        if ay <= centre < ay + ah:
            return
        xdotool("mousemove", ax + 3, ay + ah // 2)
        xdotool("click", "5" if centre >= ay + ah else "4")
        time.sleep(0.05)
    raise Failure(f"could not scroll '{accessible.get_name()}' into view")


def click(accessible):
    scroll_into_view(accessible)
    x, y, width, height = extents(accessible)
    xdotool("mousemove", x + width // 2, y + height // 2)
    xdotool("click", "1")


def type_into(window, name, text):
    """Clicks the length field, replaces its text with typed keys and commits it with Enter."""
    field = window.need("text", name)
    click(field)
    wait_until(f"'{name}' to have the focus", lambda: has_state(field, Atspi.StateType.FOCUSED))
    xdotool("key", "--clearmodifiers", "ctrl+a")
    xdotool("type", "--delay", "15", text)
    try:
        # A typed decimal comma shows as the point at once.
        wait_until(f"'{name}' to show the typed '{text}'",
                   lambda: text_of(field) in (text, text.replace(",", ".")))
    except Failure as failure:
        raise Failure(f"{failure}; it shows '{text_of(field)}'")
    xdotool("key", "Return")
    return field


# ---- screenshots: the window's X image as a PNG -----------------------------------------------


def xwd_pixels(data):
    """Width, height and RGB rows of an XWD dump in the true-colour ZPixmap form Xvfb gives."""
    header = struct.unpack(">25I", data[:100])
    header_size, pixmap_format, width, height = header[0], header[2], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks, colours = header[14:17], header[19]
    if pixmap_format != 2 or bits_per_pixel != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
        raise Failure(f"unexpected screenshot format {pixmap_format}/{bits_per_pixel}/{masks}")
    pixels = data[header_size + 12 * colours:]
    red, green, blue = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[red::4], line[green::4], line[blue::4]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


# ---- the settings, read by another process -----------------------------------------------------


def export(host, env, level=None):
    """{key: (value, locked)} of the repository at an administrator level, or the user's own."""
    args = [host, "settings"] + (["--level", str(level)] if level is not None else []) + ["export"]
    values = {}
    for line in run(args, env=env).stdout.splitlines():
        entry = json.loads(line)
        if entry.get("repository") == REPOSITORY and "key" in entry:
            values[entry["key"]] = (entry.get("value"), bool(entry.get("locked")))
    return values


def get(host, env, key, admin_level=None):
    """(value text, lock code) as `zorhost settings get` prints them."""
    args = [host] + (["--admin-level", str(admin_level)] if admin_level is not None else [])
    out = run(args + ["settings", "get", REPOSITORY, key], env=env).stdout
    value = re.search(r"^\S+ = (.*)$", out, re.M)
    code = re.search(r"lock '(.)'", out)
    if not value or not code:
        raise Failure(f"unreadable `settings get {key}`: {out!r}")
    return value.group(1), code.group(1)


def number(text):
    return float(text.replace(",", "."))


def key_holding(values, metres, locked):
    """The one key whose stored length is that many metres with that lock, or None."""
    keys = [k for k, (v, l) in values.items()
            if isinstance(v, list) and len(v) == 1 and isinstance(v[0], (int, float)) and
            abs(v[0] - metres) < 1e-9 and l == locked]
    return keys[0] if len(keys) == 1 else None


# ---- the session ---------------------------------------------------------------------------------


class Edit:
    def __init__(self, page, name, typed, unit, locked):
        self.page, self.name, self.typed, self.unit, self.locked = page, name, typed, unit, locked
        self.metres = number(typed) * unit
        self.key = None


def administrator_session(host, env, work, logs):
    """Level 0 edits a length on every page that has one, locks it, edits another, presses OK."""
    window = Window(host, 0, env, logs)
    try:
        edits = []
        for page in window.page_titles():
            window.select_page(page)
            lengths = window.lengths()
            if not lengths:
                log(f"page '{page}': no lengths")
                continue
            log(f"page '{page}': lengths {[n for n, _, _ in lengths]}")
            # The first length with a lock button is locked, the next one is left open.
            locks = {a.get_name() for a in walk(window.dialog)
                     if a.get_role_name() == "check box" and on_screen(a)}
            lockable = [n for n, _, _ in lengths if "Lock " + n in locks]
            if not lockable:
                raise Failure(f"page '{page}' shows lengths but none has a lock button")
            lengths.sort(key=lambda length: length[0] != lockable[0])
            for i, (name, shown, unit) in enumerate(lengths[:2]):
                # Distinct values, so each lands on a key of its own; the open one is typed with
                # a decimal comma, as a person on a comma locale would.
                typed = f"{number(shown) + 1.5 + len(edits):g}"
                if i == 1:
                    typed = typed.replace(".", ",") if "." in typed else typed + ",5"
                field = type_into(window, name, typed)
                wait_until(f"'{name}' to take {typed}",
                           lambda f=field, t=typed: read_length(f) and
                           abs(number(read_length(f)[0]) - number(t)) < 1e-9)
                edit = Edit(page, name, typed, unit, locked=i == 0)
                if edit.locked:
                    lock = window.need("check box", "Lock " + name)
                    click(lock)
                    wait_until(f"'Lock {name}' to be checked",
                               lambda: has_state(lock, Atspi.StateType.CHECKED))
                    wait_until(f"'{name}' to say it is locked",
                               lambda f=field: "locked by you" in f.get_description())
                edits.append(edit)
                log(f"  typed {typed} into '{name}'{', locked it' if edit.locked else ''}")
            window.screenshot(os.path.join(work, f"admin-{slug(page)}.png"))
        if not any(e.locked for e in edits):
            raise Failure("no page of the window shows a length with a lock button")
        window.close_with("OK")
        log("the administrator pressed OK")
        return edits
    finally:
        window.end()


def check_saved_by_administrator(host, env, edits):
    """The values and locks are at level 0, as another process reads them."""
    def landed():
        values = export(host, env, level=0)
        for e in edits:
            e.key = key_holding(values, e.metres, e.locked)
        return all(e.key for e in edits)

    wait_until("the values and locks to be saved at level 0", landed, interval=0.2)
    for e in edits:
        value, admin_code = get(host, env, e.key, admin_level=0)
        _, user_code = get(host, env, e.key)
        expected = ("O", "r") if e.locked else ("V", "o")
        if abs(number(value) - e.metres) > 1e-9 or (admin_code, user_code) != expected:
            raise Failure(f"{e.key}: {value} '{admin_code}'/'{user_code}', expected {e.metres} "
                          f"'{expected[0]}'/'{expected[1]}'")
        log(f"{e.key} = {value}, lock '{admin_code}' for level 0, '{user_code}' for a user")


def user_session(host, env, work, logs, edits):
    """A user sees the locked lengths locked with their values and changes an open one."""
    window = Window(host, None, env, logs)
    try:
        user_edit = None
        for page in dict.fromkeys(e.page for e in edits):
            window.select_page(page)
            for e in (e for e in edits if e.page == page):
                field = window.need("text", e.name)
                shown = wait_until(f"'{e.name}' to show its length", lambda: read_length(field))
                if abs(number(shown[0]) * shown[1] - e.metres) > 1e-9:
                    raise Failure(f"'{e.name}' shows {shown[0]}, the administrator set {e.typed}")
                enabled = has_state(field, Atspi.StateType.ENABLED)
                said = field.get_description()
                if e.locked and (enabled or "locked by an administrator" not in said):
                    raise Failure(f"'{e.name}' is not shown locked: enabled={enabled}, '{said}'")
                if not e.locked and not enabled:
                    raise Failure(f"'{e.name}' was left open but is disabled")
                log(f"'{e.name}' shows {text_of(field)}: {said}")
            for e in sorted((e for e in edits if e.page == page), key=lambda e: e.locked):
                scroll_into_view(window.need("text", e.name))  # the locked one last: in the shot
            window.screenshot(os.path.join(work, f"user-{slug(page)}.png"))
            # A click on a locked field does not give it the focus: what is typed next never
            # reaches it. Checked after the open field has shown later keys, so the window has
            # handled the click and the key by then (the server delivers them in order).
            for e in (e for e in edits if e.page == page and e.locked):
                click(window.need("text", e.name))
                xdotool("type", "9")
            open_edit = next((e for e in edits if e.page == page and not e.locked), None)
            if open_edit and not user_edit:
                user_edit = Edit(page, open_edit.name, f"{number(open_edit.typed) + 2:g}",
                                 open_edit.unit, False)
                user_edit.key = open_edit.key
                type_into(window, user_edit.name, user_edit.typed)
                log(f"the user typed {user_edit.typed} into '{user_edit.name}'")
            for e in (e for e in edits if e.page == page and e.locked):
                field = window.need("text", e.name)
                if has_state(field, Atspi.StateType.FOCUSED) or number(text_of(field)) != number(
                        e.typed):
                    raise Failure(f"the locked '{e.name}' took keys: it shows {text_of(field)}")
        window.close_with("OK")
        return user_edit
    finally:
        window.end()


def check_saved_by_user(host, env, edits, user_edit):
    if user_edit:
        wait_until("the user's value to be saved",
                   lambda: key_holding(export(host, env), user_edit.metres, False) == user_edit.key,
                   interval=0.2)
    mine = export(host, env)
    stray = set(mine) - ({user_edit.key} if user_edit else set())
    if stray:
        raise Failure(f"the user's session also saved {sorted(stray)}")
    for e in edits:
        value, code = get(host, env, e.key)
        expected = user_edit.metres if user_edit and e.key == user_edit.key else e.metres
        if abs(number(value) - expected) > 1e-9:
            raise Failure(f"{e.key} reads {value} for the user, expected {expected}")
        log(f"for the user {e.key} = {value}, lock '{code}'")


def slug(title):
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    host, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    settings, level0 = os.path.join(work, "settings"), os.path.join(work, "admin-level-0")
    os.makedirs(settings)
    os.makedirs(level0)
    server = None
    log_path = os.path.join(work, "session.log")  # what the X server and the windows said
    try:
        with open(log_path, "w") as logs:
            server = XServer(logs)
            os.environ["DISPLAY"] = server.display
            env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       ZOR_SETTINGS_DIR=settings, ZorReferenceSettingPath=level0)
            env.pop("WAYLAND_DISPLAY", None)
            log(f"Xvfb on {server.display}, work in {work}")
            edits = administrator_session(host, env, work, logs)
            check_saved_by_administrator(host, env, edits)
            user_edit = user_session(host, env, work, logs, edits)
            check_saved_by_user(host, env, edits, user_edit)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        with open(log_path) as f:
            sys.stderr.write(f.read()[-4000:])
        return 1
    finally:
        if server:
            server.stop()
        shutil.rmtree(os.environ["XDG_RUNTIME_DIR"], ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    for tool in ("Xvfb", "xdotool", "xwd", "dbus-run-session"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
    except (ImportError, ValueError) as error:
        skip(f"the accessibility bindings are not installed ({error})")
    # The window and this script meet on a session bus of their own, which ends with the test,
    # and the accessibility bus it starts has its socket in a runtime directory of its own: the
    # default one is shared by every test running at once.
    if os.environ.get("ZOR_XVFB_SESSION_BUS") != str(os.getppid()):
        if len(sys.argv) == 3:
            shutil.rmtree(sys.argv[2], ignore_errors=True)
        os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="zor-xvfb-")
        os.execvp("dbus-run-session",
                  ["dbus-run-session", "--", "env", f"ZOR_XVFB_SESSION_BUS={os.getpid()}",
                   sys.executable, *sys.argv])
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
