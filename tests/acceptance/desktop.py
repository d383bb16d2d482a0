"""What the road sees and does on the X display: windows through the window
manager's lists, controls through the accessibility bus, and only X input
events (xdotool) to act on them."""

import os
import subprocess
import time

import pyatspi

SCREEN_W, SCREEN_H = 1366, 768


class RoadError(AssertionError):
    pass


def wait_for(condition, what, timeout=20.0, interval=0.1):
    """Polls condition until it gives a true value, which it returns."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except (RoadError, RuntimeError, LookupError) as e:
            last_error = e
        except Exception as e:  # the bus may be busy while a window is built
            last_error = e
        if time.monotonic() > end:
            raise RoadError(f"waited {timeout:.0f} s for {what}" + (f" ({last_error})" if last_error else ""))
        time.sleep(interval)


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


# --- X windows ---------------------------------------------------------------

def _root_list(prop):
    out = run("xprop", "-root", "-notype", prop)
    if "#" not in out:
        return []
    return [int(w.strip(), 16) for w in out.split("#", 1)[1].split(",") if w.strip()]


def stacking():
    """Managed windows, bottom to top."""
    return _root_list("_NET_CLIENT_LIST_STACKING")


def title(win):
    out = run("xprop", "-id", str(win), "-notype", "_NET_WM_NAME", check=False)
    if "=" not in out:
        return ""
    value = out.split("=", 1)[1].strip()
    return value[1:-1] if value.startswith('"') else value


def pid_of(win):
    out = run("xprop", "-id", str(win), "-notype", "_NET_WM_PID", check=False)
    try:
        return int(out.split("=", 1)[1])
    except (IndexError, ValueError):
        return None


def geometry(win):
    """(viewable, x, y, width, height) of the client area, in root coordinates."""
    out = run("xwininfo", "-id", str(win), check=False)
    info = {}
    for line in out.splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            info[k.strip()] = v.strip()
    return (info.get("Map State") == "IsViewable", int(info.get("Absolute upper-left X", 0)),
            int(info.get("Absolute upper-left Y", 0)), int(info.get("Width", 0)), int(info.get("Height", 0)))


def override_redirect(win):
    out = run("xwininfo", "-id", str(win), "-stats", check=False)
    return "Override Redirect State: yes" in out and "IsViewable" in out and "Width: 1\n" not in out


def frame_extents(win):
    out = run("xprop", "-id", str(win), "-notype", "_NET_FRAME_EXTENTS", check=False)
    try:
        return [int(v) for v in out.split("=", 1)[1].split(",")]
    except (IndexError, ValueError):
        return [0, 0, 0, 0]


def windows_titled(text, pid):
    return [w for w in stacking() if pid_of(w) == pid and title(w) == text]


# --- screenshots ---------------------------------------------------------------

def screenshot(path):
    try:
        xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True, timeout=20).stdout
        subprocess.run(["convert", "xwd:-", path], input=xwd, check=True, timeout=20)
        return path
    except Exception as e:  # a screenshot must never hide the failure itself
        return f"(no screenshot: {e})"


# --- input ---------------------------------------------------------------------

def click_at(x, y, button=1, double=False):
    run("xdotool", "mousemove", str(x), str(y))
    run("xdotool", "click", *(["--repeat", "2", "--delay", "80"] if double else []), str(button))


def type_text(text):
    run("xdotool", "type", "--delay", "25", "--", text)


def key(*names):
    run("xdotool", "key", "--delay", "40", *names)


# --- accessibility -------------------------------------------------------------

def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def walk(node, depth=0, limit=40, keep=lambda node: True):
    """The nodes under node that keep allows; a node it refuses hides its children."""
    if node is None or depth > limit or not keep(node):
        return
    yield node
    try:
        n = node.childCount
    except Exception:
        return
    for i in range(n):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1, limit, keep)


def walk_showing(node, depth=0, limit=40):
    """The showing nodes under node: a hidden node's children are hidden too."""
    return walk(node, depth, limit, showing)


def showing(node):
    try:
        s = node.getState()
        return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def fresh(node):
    """The node with its states read again: a window's enabling is not always
    announced on the bus, so a cached state can be stale."""
    try:
        node.clear_cache()
    except Exception:
        pass
    return node


def enabled(node):
    try:
        fresh(node)
        return node.getState().contains(pyatspi.STATE_ENABLED)
    except Exception:
        return False


def checked(node):
    try:
        fresh(node)
        return node.getState().contains(pyatspi.STATE_CHECKED)
    except Exception:
        return False


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def centre(node):
    x, y, w, h = extents(node)
    return x + w // 2, y + h // 2


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return node.name or ""


def describe(node):
    try:
        return f"{node.getRoleName()} '{node.name}'"
    except Exception:
        return "(gone)"


def dump(node, path):
    with open(path, "w", encoding="utf-8") as f:
        def go(n, d):
            if n is None or d > 40:
                return
            try:
                try:
                    where = extents(n) if showing(n) else "hidden"
                except Exception:
                    where = ""
                f.write("  " * d + f"{n.getRoleName()} '{n.name}' {where}{' disabled' if not enabled(n) else ''}\n")
                for i in range(n.childCount):
                    go(n.getChildAtIndex(i), d + 1)
            except Exception as e:
                f.write("  " * d + f"(error {e})\n")
        go(node, 0)
