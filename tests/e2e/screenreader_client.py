#!/usr/bin/python3
"""What a screen reader gets from the running program over AT-SPI.

Finds Kalmora's window, chooses film I with the radio button's action, sets
the position slider to a frame through its value, and checks that a
notification shown carries each frame's caption as the shipped text table
gives it, that the picture object in the accessible tree names and describes
the frame shown, and that a playing film is not announced.
Prints PASS/FAIL lines; the exit status is the number of failures.

Usage: screenreader_client.py FRAME_TEXTS_FILE FRAME READY_FILE
(READY_FILE is written once the client listens; start the program then.)
"""

import sys
import time

import pyatspi
from gi.repository import GLib

failures = 0


def check(what, ok, detail=""):
    global failures
    print(("PASS: " if ok else "FAIL: ") + what + (f" ({detail})" if detail and not ok else ""))
    if not ok:
        failures += 1
    return ok


def pump(seconds, until=lambda: False):
    """Runs the event loop until `until` holds or the time is up."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end and not until():
        if not context.iteration(False):
            time.sleep(0.01)
    return until()


def find(root, predicate, depth=0):
    if root is None or depth > 12:
        return None
    try:
        if predicate(root):
            return root
        children = list(root)
    except Exception:  # objects can vanish while we walk
        return None
    for child in children:
        found = find(child, predicate, depth + 1)
        if found is not None:
            return found
    return None


def captions(path):
    """Picture name -> caption, from the table the program carries."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            picture, caption, _state = line.rstrip("\n").split("\t")
            table[picture] = caption
    return table


def main():
    texts = captions(sys.argv[1])
    frame = int(sys.argv[2])
    ready_file = sys.argv[3]
    first_caption = texts["Image01"]
    frame_caption = texts[f"Image{frame:02d}"]

    events = []
    picture_changes = []

    # A notification that starts showing is read aloud with its name.
    def on_showing(event):
        if event.detail1 and event.source is not None and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            events.append(event.source.name)

    # The picture object's name follows every frame drawn.
    def on_name(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_IMAGE:
            picture_changes.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    # Qt asks which events are listened to when it joins the bus; the
    # program is started only now, so it learns of both.
    with open(ready_file, "w", encoding="utf-8") as f:
        f.write("listening\n")

    desktop = pyatspi.Registry.getDesktop(0)
    app = None

    def app_found():
        nonlocal app
        app = next((a for a in desktop if a is not None and a.name in ("kalmora", "Kalmora")), None)
        return app is not None

    if not check("Kalmora appears on the AT-SPI bus", pump(20, app_found)):
        return
    window = None

    def window_found():
        nonlocal window
        window = next((w for w in app if w is not None and w.name == "Kalmora"), None)
        return window is not None

    check("its main window \"Kalmora\" is in the tree", pump(10, window_found),
          str([(c.getRoleName(), c.name) for c in app]))
    if window is None:
        return

    def named(role, name):
        return find(window, lambda o: o.getRole() == role and o.name == name)

    film1 = named(pyatspi.ROLE_RADIO_BUTTON, "Ausfall Bremskreis I")
    slider = named(pyatspi.ROLE_SLIDER, "Bildposition")
    picture = find(window, lambda o: o.getRole() == pyatspi.ROLE_IMAGE and o.name == "Bitte Film wählen")
    check("radio button, position slider and the picture object saying \"Bitte Film wählen\" are found",
          None not in (film1, slider, picture))
    if None in (film1, slider, picture):
        return

    # Film I, chosen as a screen reader user's command would choose it.
    film1.queryAction().doAction(0)
    wanted = f"Ausfall Bremskreis I, Bild 1 von 36: {first_caption}"
    check("choosing film I announces its first frame: " + wanted,
          pump(10, lambda: wanted in events), f"events: {events}")

    # The slider set to a frame through the value interface.
    del events[:]
    slider.queryValue().currentValue = float(frame)
    wanted = f"Bild {frame} von 36: {frame_caption}"
    check(f"setting the position slider to {frame} announces: " + wanted,
          pump(10, lambda: wanted in events), f"events: {events}")
    check("exactly one announcement for the step", len(events) == 1, f"events: {events}")

    # The frame shown, read back from the tree.
    name = f"Ausfall Bremskreis I, Bild {frame} von 36"
    pump(2, lambda: picture.name == name)
    check(f"the picture object is named \"{name}\"", picture.name == name, picture.name)
    check("its description begins with the frame's caption", picture.description.startswith(frame_caption + ". "),
          picture.description)

    # Playing again, the film is not announced frame by frame.
    del events[:]
    del picture_changes[:]
    speed = named(pyatspi.ROLE_SLIDER, "Geschwindigkeit")
    speed.queryValue().currentValue = 1.0
    pump(3)
    check("while the film plays nothing is announced", not events, f"events: {events}")
    picture.clear_cache()
    check("while the film plays the picture object follows", len(picture_changes) >= 5,
          f"{len(picture_changes)} changes, now {picture.name}")

    # The keyboard focus on the info button, for the Return key that the
    # script presses next (the window is not active yet, so the button
    # shows no focused state until then).
    info = named(pyatspi.ROLE_PUSH_BUTTON, "Info")
    if check("the info button is found", info is not None):
        info.queryComponent().grabFocus()


if __name__ == "__main__":
    try:
        main()
    finally:
        print(f"{failures} failed")
    sys.exit(min(failures, 100))
