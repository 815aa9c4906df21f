"""Reads the game's windows as the desktop's accessibility (AT-SPI) shows them to a screen reader:
the objects Qt exports on the accessibility bus, found by the texts the player sees. It speaks
D-Bus through busctl; the bus is $E2E_A11Y_BUS (lib.sh's start_a11y sets it).

    a11y.py item PID NAME [NAME...]
        The object reached by following the names from the program with process id PID: each name
        is looked for among the objects below the one before (the first name anywhere in the
        program). Prints "x y width height enabled showing highlighted checked" of the last: its
        place on the screen, and its states as 1 or 0 (a menu item is highlighted while the
        pointer or the arrow keys rest on it), then the object's bus name and path. Ends with
        status 3, saying why, when a name is not found (hidden objects are found too: such a
        name is not in the program at all), with 1 when the program is not on the bus.
    a11y.py state BUS-NAME PATH
        "enabled showing highlighted checked" of the object found before: a quick second look.
    a11y.py tree PID
        Every object of the program, indented, with its role, name and place: for a failed step.
"""
import json
import os
import subprocess
import sys

ROOT = "/org/a11y/atspi/accessible/root"
ACCESSIBLE = "org.a11y.atspi.Accessible"
# Bits of AT-SPI's state set.
CHECKED, ENABLED, FOCUSED, SENSITIVE, SHOWING = 4, 8, 12, 24, 25


def bus():
    address = os.environ.get("E2E_A11Y_BUS")
    if not address:
        sys.exit("no accessibility bus: E2E_A11Y_BUS is not set (lib.sh's start_a11y)")
    return address


def call(*args):
    out = subprocess.run(["busctl", "--address=" + bus(), "--json=short", *args],
                         capture_output=True, text=True, timeout=10)
    if out.returncode != 0:
        raise LookupError(out.stderr.strip() or "busctl %s failed" % " ".join(args))
    return json.loads(out.stdout)["data"] if out.stdout.strip() else None


class NotFound(LookupError):
    pass


class Node:
    def __init__(self, name, path):
        self.name, self.path = name, path

    def method(self, interface, member, *args):
        return call("call", self.name, self.path, interface, member, *args)

    def text(self):
        return call("get-property", self.name, self.path, ACCESSIBLE, "Name") or ""

    def role(self):
        return self.method(ACCESSIBLE, "GetRoleName")[0]

    def children(self):
        return [Node(n, p) for n, p in self.method(ACCESSIBLE, "GetChildren")[0]]

    def states(self):
        words = self.method(ACCESSIBLE, "GetState")[0]
        return lambda bit: (words[bit // 32] >> (bit % 32)) & 1

    def extents(self):
        # 0: screen coordinates.
        return self.method("org.a11y.atspi.Component", "GetExtents", "u", "0")[0]


def application(pid):
    """The program's own connection to the bus, told apart from others by its process id."""
    for entry in call("call", "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "ListNames")[0]:
        if not entry.startswith(":"):
            continue
        try:
            owner = call("call", "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID", "s", entry)[0]
        except LookupError:
            continue
        if owner == pid:
            node = Node(entry, ROOT)
            try:
                node.children()
            except LookupError:
                continue  # another connection of the same process, not the accessibility bridge
            return node
    raise LookupError("program %d is not on the accessibility bus" % pid)


def below(node, name):
    """The nearest object below node whose text is name, breadth first; a menu's own copy of an
    item comes before the one a shown popup repeats as a window of its own, both alike."""
    level, seen = [node], set()
    while level:
        following = []
        for parent in level:
            try:
                children = parent.children()
            except LookupError:
                continue  # gone meanwhile: a closed popup
            for child in children:
                if child.path in seen:
                    continue
                seen.add(child.path)
                try:
                    if child.text() == name:
                        return child
                except LookupError:
                    continue
                following.append(child)
        level = following
    return None


def item(pid, names):
    node = application(pid)
    for i, name in enumerate(names):
        found = below(node, name)
        if found is None:
            path = " > ".join(names[:i + 1])
            raise NotFound("no object named '%s' in the program (%s)" % (name, path))
        node = found
    x, y, width, height = node.extents()
    print(x, y, width, height, states(node), node.name, node.path)


def states(node):
    state = node.states()
    enabled = int(state(ENABLED) and state(SENSITIVE))
    return "%d %d %d %d" % (enabled, state(SHOWING), state(FOCUSED), state(CHECKED))


def tree(pid):
    def show(node, depth):
        if depth > 12:
            return
        try:
            x, y, w, h = node.extents() if depth else (0, 0, 0, 0)
            print("%s%s '%s' %d,%d %dx%d" % ("  " * depth, node.role(), node.text(), x, y, w, h))
            for child in node.children():
                show(child, depth + 1)
        except LookupError as e:
            print("%s(gone: %s)" % ("  " * depth, e))
    show(application(pid), 0)


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("item", "state", "tree"):
        sys.exit(__doc__)
    try:
        if sys.argv[1] == "item":
            if len(sys.argv) < 4:
                sys.exit(__doc__)
            item(int(sys.argv[2]), sys.argv[3:])
        elif sys.argv[1] == "state":
            if len(sys.argv) != 4:
                sys.exit(__doc__)
            print(states(Node(sys.argv[2], sys.argv[3])))
        else:
            tree(int(sys.argv[2]))
    except NotFound as e:
        print(e, file=sys.stderr)
        sys.exit(3)
    except LookupError as e:
        sys.exit(str(e))


if __name__ == "__main__":
    main()
