"""Reads the design surface over the AT-SPI bus, as a screen reader does.

    atspi_surface.py children CAPTION
        waits for the window titled CAPTION, then prints one line per child:
        role|name|x y width height|states (screen pixels; states sorted)
    atspi_surface.py wait-framed CAPTION NAME
        waits until the child NAME, and no other, is selected and focused

It runs in a process of its own, so everything it sees went over the bus.
Waits poll with a generous limit: a loaded machine may be slow to answer.
"""
import sys
import time

import pyatspi

LIMIT_S = 60


def find_surface(caption):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == caption:
                return window
    return None


def states_of(acc):
    acc.clearCache()
    names = []
    for state in acc.getState().getStates():
        names.append(pyatspi.stateToString(state).replace(" ", "-"))
    return sorted(names)


def children(surface):
    surface.clearCache()
    found = []
    for i in range(surface.childCount):
        child = surface.getChildAtIndex(i)
        extents = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found.append((child.getRoleName(), child.name,
                      "%d %d %d %d" % (extents.x, extents.y, extents.width, extents.height),
                      ",".join(states_of(child))))
    return found


def wait_for(what, probe):
    deadline = time.monotonic() + LIMIT_S
    last = None
    while time.monotonic() < deadline:
        try:
            last = probe()
            if last is not None and last is not False:
                return last
        except Exception as error:  # the bus or the program may not be up yet
            last = error
        time.sleep(0.2)
    sys.exit("FAIL: %s: not seen within %d s (last: %r)" % (what, LIMIT_S, last))


def main(argv):
    command, caption = argv[1], argv[2]
    surface = wait_for("the window '%s' on the AT-SPI bus" % caption,
                       lambda: find_surface(caption))
    if command == "children":
        for row in wait_for("children of '%s'" % caption, lambda: children(surface) or None):
            print("|".join(row))
    elif command == "wait-framed":
        name = argv[3]

        def framed():
            rows = children(surface)
            marked = [row[1] for row in rows
                      if "selected" in row[3].split(",") or "focused" in row[3].split(",")]
            ok = any(row[1] == name and {"selected", "focused"} <= set(row[3].split(","))
                     for row in rows)
            return rows if ok and marked == [name] else None

        for row in wait_for("'%s' alone selected and focused" % name, framed):
            print("|".join(row))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
