"""Reads and drives the program's widgets from outside, through the accessibility bus, as
desktop test tools and screen readers do."""

import pyatspi


def application(name, pids):
    """The accessible application called `name` run by one of `pids`, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.name == name and app.get_process_id() in pids:
                return app
        except Exception:  # an application that has just gone
            continue
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def top_levels(app):
    """The application's windows and dialogs that are on screen."""
    return [window for window in app if window is not None and showing(window)]


def window(app, title):
    for top in top_levels(app):
        if top.name == title:
            return top
    return None


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def texts(node, role="label"):
    """The names of the showing descendants with `role`, in tree order."""
    return [child.name for child in descendants(node)
            if child.getRoleName() == role and showing(child)]


def find(node, role, name):
    for child in descendants(node):
        if child.getRoleName() == role and child.name == name:
            return child
    return None


def press(node, role, name):
    target = find(node, role, name)
    if target is None:
        raise AssertionError(f"no {role} {name!r}")
    action = target.queryAction()
    for index in range(action.nActions):
        if action.getName(index) in ("Press", "Toggle", "click"):
            action.doAction(index)
            return
    action.doAction(0)


def checked(node, role, name):
    target = find(node, role, name)
    if target is None:
        raise AssertionError(f"no {role} {name!r}")
    return target.getState().contains(pyatspi.STATE_CHECKED)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def tables(node):
    """The tables below `node`, in tree order."""
    return [child for child in descendants(node)
            if child.getRoleName() in ("table", "tree table", "tree")]


def table_columns(table):
    cells = table.queryTable()
    return [cells.getColumnDescription(column) or cells.getColumnHeader(column).name
            for column in range(cells.nColumns)]


def table_rows(table):
    """The texts of the table's cells, row by row."""
    cells = table.queryTable()
    return [[cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)]
            for row in range(cells.nRows)]
