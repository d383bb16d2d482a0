"""The running program as the road sees it: its windows, each checked as it
opens, and their controls found by their Spanish names."""

import os
import subprocess
import time

import desktop as d


class Window:
    def __init__(self, program, xid, node, title):
        self.program = program
        self.xid = xid
        self.node = node
        self.title = title
        self.hidden = False

    def __repr__(self):
        return f"window '{self.title}'"

    # Controls -----------------------------------------------------------------
    def find_all(self, role=None, name=None, within=None):
        found = []
        for n in d.walk_showing(within or self.node):
            try:
                if role is not None and n.getRoleName() != role:
                    continue
                if name is not None and (n.name or "").strip() != name.strip():
                    continue
            except Exception:
                continue
            found.append(n)
        return found

    def control(self, name, role=None, timeout=10.0, within=None, index=0):
        def look():
            found = self.find_all(role, name, within)
            return found[index] if len(found) > index else None
        return d.wait_for(look, f"{role or 'control'} '{name}' in {self}", timeout)

    def has(self, name, role=None):
        return bool(self.find_all(role, name))

    def button(self, name, **kw):
        return self.control(name, "push button", **kw)

    def field(self, name, **kw):
        return self.control(name, "text", **kw)

    def click(self, name, role="push button", **kw):
        node = self.control(name, role, **kw)
        d.wait_for(lambda: d.enabled(node), f"'{name}' enabled in {self}")
        d.click_at(*d.centre(node))
        return node

    def type_into(self, name, text, clear=True, expect=None, index=0):
        node = self.field(name, index=index)
        d.wait_for(lambda: d.enabled(node), f"field '{name}' enabled in {self}")
        d.click_at(*d.centre(node))
        d.wait_for(lambda: node.getState().contains(d.pyatspi.STATE_FOCUSED), f"focus in '{name}'", 5)
        if clear:
            d.key("Home", "shift+End", "Delete")
        d.type_text(text)
        # A masked field shows its separators between the typed characters.
        want = expect if expect is not None else text
        d.wait_for(lambda: d.text_of(node).strip() == want, f"'{want}' in field '{name}' of {self} "
                   f"(shows '{d.text_of(node)}')", 5)
        return node

    def beside(self, label, role):
        """The control of that role right of the label, on its row: a list
        names itself by its chosen entry, so it is found by its label."""
        def look():
            lab = self.control(label, "label")
            lx, ly, lw, lh = d.extents(lab)
            best = None
            for n in self.find_all(role):
                x, y, w, h = d.extents(n)
                if x >= lx + lw and y < ly + lh and ly < y + h and (best is None or x < best[0]):
                    best = (x, n)
            return best and best[1]
        return d.wait_for(look, f"{role} beside '{label}' in {self}", 10)

    def chosen(self, node):
        """The entry a drop-down list shows."""
        for item in d.walk(node):
            try:
                if item.getRoleName() == "list item" and item.getState().contains(d.pyatspi.STATE_SELECTED):
                    return item.name
            except Exception:
                continue
        return node.name

    def choose(self, name, entry, index=0):
        """Opens the drop-down list and picks the entry by typing its start,
        as a keyboard user does (its popup list is off the accessibility bus)."""
        node = self.beside(name, "combo box")
        d.wait_for(lambda: d.enabled(node), f"list '{name}' enabled in {self}")
        p = self.program
        for attempt in range(3):
            d.click_at(*d.centre(node))
            d.wait_for(lambda: p.popups(), f"the drop-down list of '{name}' open", 5)
            d.type_text(entry)
            d.key("Return")
            d.wait_for(lambda: not p.popups(), f"the drop-down list of '{name}' closed", 5)
            try:
                d.wait_for(lambda: self.chosen(node) == entry, f"'{entry}' chosen in '{name}'", 2)
                return
            except d.RoadError:
                if attempt == 2:
                    raise d.RoadError(f"'{entry}' not chosen in '{name}' of {self} (shows '{self.chosen(node)}')")

    # Grids --------------------------------------------------------------------
    def grid(self, index=0):
        """The index-th grid showing in the window (a year's page shows one)."""
        return self.control(None, "table", index=index)

    def cell(self, grid, row, column):
        return grid.queryTable().getAccessibleAt(row, column)

    def rows(self, grid):
        return grid.queryTable().nRows

    def cell_text(self, grid, row, column):
        return self.cell(grid, row, column).name or ""

    def type_cell(self, grid, row, column, text, expect=None):
        """Clicks the cell, types over it and ends the edit with Enter."""
        node = d.wait_for(lambda: self.rows(grid) > row and self.cell(grid, row, column),
                          f"row {row + 1} of the grid in {self}", 5)
        d.click_at(*d.centre(node))
        time.sleep(0.2)
        d.type_text(text)
        d.key("Return")
        want = text if expect is None else expect
        d.wait_for(lambda: self.cell_text(grid, row, column) == want,
                   f"'{want}' in row {row + 1}, column {column + 1} of the grid in {self} "
                   f"(shows '{self.cell_text(grid, row, column)}')", 5)

    def text(self, name, role="text"):
        return d.text_of(self.control(name, role))

    def labels(self):
        return [n.name for n in self.find_all("label") if n.name]

    # Its state ----------------------------------------------------------------
    def is_open(self):
        return self.xid in self.program.own_windows()

    def wait_closed(self, timeout=20.0):
        d.wait_for(lambda: not self.is_open(), f"{self} to close", timeout)

    def wait_enabled(self, timeout=20.0):
        d.wait_for(lambda: d.enabled(self.node), f"{self} enabled again", timeout)


class Program:
    def __init__(self, binary, env, log):
        self.binary = binary
        self.env = env
        self.log = log
        self.proc = None
        self.app = None
        self.checked = []  # every window checked on the road, with what was checked
        # Windows known to open under their opener (a fault being mended):
        # told, then answered from the keyboard as a user who cannot see them.
        self.known_under = set()
        self.faults = []

    def start(self):
        self.proc = subprocess.Popen([self.binary], env=self.env, stdout=self.log, stderr=subprocess.STDOUT)

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_ended(self, timeout=30.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise d.RoadError(f"the program did not end within {timeout:.0f} s")

    def kill(self):
        if self.running():
            self.proc.kill()
            self.proc.wait()

    def own_windows(self):
        return [w for w in d.stacking() if d.pid_of(w) == self.proc.pid]

    def popups(self):
        """Mapped windows of the program that the window manager does not
        manage: its popup menus and drop-down lists."""
        out = d.run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), "--name", "", check=False)
        shown = {int(w) for w in out.split()}
        tops = set()
        for line in d.run("xwininfo", "-root", "-children", "-int", check=False).splitlines():
            word = line.strip().split(" ", 1)[0]
            if word.isdigit():
                tops.add(int(word))
        return {w for w in (shown & tops) - set(self.own_windows()) if d.override_redirect(w)}

    def accessible(self):
        if self.app is None:
            self.app = d.wait_for(lambda: d.application(self.proc.pid), "the program on the accessibility bus")
        return self.app

    def _node_titled(self, title, role=None, xid=None):
        """The window's node: of that title and, where windows share a title
        (a screen and its message), of the X window's place and size."""
        place = d.geometry(xid)[1:] if xid else None
        for n in self.accessible():
            try:
                if n is not None and (n.name or "") == title and d.showing(n) and \
                        (role is None or n.getRoleName() == role) and (place is None or d.extents(n) == place):
                    return n
            except Exception:
                continue
        return None

    def window(self, title, opener=None, timeout=20.0, role=None):
        """Waits for the window titled so and checks it as a user would see it:
        viewable, above its opener in the window manager's stacking and whole
        inside the screen."""
        if not self.running():
            raise d.RoadError(f"the program ended (code {self.proc.returncode}) before '{title}' opened")

        def look():
            if not self.running():
                raise d.RoadError(f"the program ended (code {self.proc.returncode})")
            for w in reversed(self.own_windows()):
                if d.title(w) == title and d.geometry(w)[0]:
                    return w
            return None
        xid = d.wait_for(look, f"window '{title}'", timeout)
        node = d.wait_for(lambda: self._node_titled(title, role, xid), f"window '{title}' on the accessibility bus", timeout)
        win = Window(self, xid, node, title)
        self.check_placement(win, opener)
        return win

    def check_placement(self, win, opener):
        def placed():
            viewable, x, y, w, h = d.geometry(win.xid)
            if not viewable:
                return None
            left, right, top, bottom = d.frame_extents(win.xid)
            fx, fy, fw, fh = x - left, y - top, w + left + right, h + top + bottom
            if fx < 0 or fy < 0 or fx + fw > d.SCREEN_W or fy + fh > d.SCREEN_H:
                raise d.RoadError(f"{win} at {fx},{fy} size {fw}x{fh} (frame included) is not inside "
                                  f"{d.SCREEN_W}x{d.SCREEN_H}")
            if opener is not None:
                order = d.stacking()
                if opener.xid in order and order.index(win.xid) < order.index(opener.xid):
                    fault = f"{win} is under its opener {opener} in the stacking order"
                    if win.title not in self.known_under:
                        raise d.RoadError(fault)
                    win.hidden = True
                    self.faults.append(fault)
                    print(f"acceptance: known fault: {fault}", flush=True)
            return True
        d.wait_for(placed, f"{win} placed", 5)
        self.checked.append(win.title)

    def top_title(self):
        own = self.own_windows()
        return d.title(own[-1]) if own else None

    def message(self, opener, button="Aceptar", timeout=30.0):
        """Whatever message box opens next over the opener: checked, read and
        answered. Returns its title and text."""
        def look():
            own = self.own_windows()
            if own and own[-1] != opener.xid:
                return d.title(own[-1])
            return None
        title = d.wait_for(look, f"a message over {opener}", timeout)
        box = self.window(title, opener)
        said = " | ".join(box.labels())
        names = [n.name for n in box.find_all("push button")]
        box.click(button if button in names else "Sí" if "Sí" in names else names[0])
        box.wait_closed()
        return title, said

    def messages(self, opener, first_timeout=30.0, quiet=3.0, until=None):
        """Answers the questions and notices that follow one another over
        the opener (Sí to a question) until none comes for a while, or until
        one whose text starts with `until`."""
        said = [self.message(opener, timeout=first_timeout)]
        while until is not None:
            if said[-1][1].startswith(until):
                return said
            said.append(self.message(opener, timeout=first_timeout))
        while True:
            try:
                said.append(self.message(opener, timeout=quiet))
            except d.RoadError:
                return said

    def answer(self, title, button, opener=None, text=None, timeout=20.0):
        """A message box: checked like any window, its text compared, and
        answered by a click on one of its buttons. Returns its text."""
        box = self.window(title, opener, timeout)
        said = " | ".join(box.labels())
        if text is not None and text.strip() not in [l.strip() for l in box.labels()]:
            raise d.RoadError(f"'{title}' says '{said}', not '{text}'")
        if box.hidden:
            d.key("Return")  # its default button, the one answer a user can give unseen
        else:
            box.click(button)
        box.wait_closed()
        return said
