"""Reads the game's windows as the desktop's accessibility (AT-SPI) shows them to a screen reader:
the objects Qt exports on the accessibility bus, found by the texts the player sees. It speaks
D-Bus through busctl; the bus is $E2E_A11Y_BUS (lib.sh's start_a11y sets it). An object is named
by its bus name and path, "BUS PATH"; the program's own root is "BUS root".

    a11y.py app PID
        The bus name of the program with process id PID; status 1 while it is not on the bus.
    a11y.py below BUS PATH NAME [NAME...]
        Follows the names down from the object: each is looked for among the objects below the
        one before, nearest first. Prints "BUS PATH" of the last. Hidden objects are found too (a
        closed menu's items): status 3, saying why, when a name is not there at all.
    a11y.py look BUS PATH
        "x y width height enabled showing highlighted checked": the object's place on the screen
        and its states as 1 or 0 (a menu item is highlighted while the pointer or the arrow keys
        rest on it; showing while its menu is open).
    a11y.py item PID NAME [NAME...]
        below from the program's root, then look: "x y width height enabled showing highlighted
        checked BUS PATH".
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


class NotFound(LookupError):
    pass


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


class Node:
    def __init__(self, name, path):
        self.name, self.path = name, ROOT if path == "root" else path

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
    dbus = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
    for entry in call("call", *dbus, "ListNames")[0]:
        if not entry.startswith(":"):
            continue
        try:
            owner = call("call", *dbus, "GetConnectionUnixProcessID", "s", entry)[0]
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


def nearest(node, name):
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


def below(node, names):
    for i, name in enumerate(names):
        found = nearest(node, name)
        if found is None:
            raise NotFound("no object named '%s' (%s)" % (name, " > ".join(names[:i + 1])))
        node = found
    return node


def look(node):
    x, y, width, height = node.extents()
    state = node.states()
    enabled = int(state(ENABLED) and state(SENSITIVE))
    return "%d %d %d %d %d %d %d %d" % (x, y, width, height, enabled, state(SHOWING), state(FOCUSED),
                                        state(CHECKED))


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
    args = sys.argv[1:]
    need = {"app": 2, "below": 4, "look": 3, "item": 3, "tree": 2}
    if not args or args[0] not in need or len(args) < need[args[0]]:
        sys.exit(__doc__)
    try:
        if args[0] == "app":
            print(application(int(args[1])).name)
        elif args[0] == "below":
            node = below(Node(args[1], args[2]), args[3:])
            print(node.name, node.path)
        elif args[0] == "look":
            print(look(Node(args[1], args[2])))
        elif args[0] == "item":
            node = below(application(int(args[1])), args[2:])
            print(look(node), node.name, node.path)
        else:
            tree(int(args[1]))
    except NotFound as e:
        print(e, file=sys.stderr)
        sys.exit(3)
    except LookupError as e:
        sys.exit(str(e))


if __name__ == "__main__":
    main()
