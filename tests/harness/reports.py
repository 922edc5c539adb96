"""Reading the spy's reports: a window by caption and class, its children, its focus and what a
screen reader finds under it."""


def matches(window, caption=None, cls=None):
    return ((caption is None or window["caption"] == caption)
            and (cls is None or window["class"] == cls))


def describe(caption=None, cls=None):
    parts = ([repr(caption)] if caption is not None else []) + ([f"of class {cls}"] if cls else [])
    return " ".join(parts) or "of any kind"


def child(window, text, cls=None):
    """The child window with this text (and class, if given), or an AssertionError."""
    for c in window["children"]:
        if c["text"] == text and (cls is None or c["class"].lower() == cls.lower()):
            return c
    texts = [c["text"] for c in window["children"]]
    raise AssertionError(f"window {window['caption']!r} has no child {text!r}; it has {texts}")


def focused_child(window):
    """The child of `window` that has the keyboard focus, or None."""
    for c in window["children"]:
        if c["focus"]:
            return c
    return None


def accessible_names(window):
    """Every name a screen reader finds under the window's client object, depth first."""
    names = []

    def walk(node):
        for c in node.get("children", []):
            if c.get("name"):
                names.append(c["name"])
            walk(c)

    walk(window.get("accessible", {}))
    return names
