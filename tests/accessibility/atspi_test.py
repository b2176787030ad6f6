#!/usr/bin/python3
"""The real program as a screen reader sees it over AT-SPI.

Run on an X server with a D-Bus session bus (the accessibility bus is started
on demand): finds the window, the four buttons and the client area by role and
name, reads the client area's description at rest, after Start and after two
clicks on Faster, and listens to the rest of the run at top speed for what a
screen reader is told. Qt 6.8 and later announce the moments: the test waits
for the announcement "All 21 blocks sorted." and a bucket's being full. Qt 6.4
has no announcements and reports the description changed only with the
moments, never on an ordinary tick: the test waits for the change that tells
the end of the run and checks that the run at top speed brought no more
changes than moments.
Usage: atspi_test.py PROGRAM QT_VERSION
"""

import os
import re
import subprocess
import sys
import time
import unittest

import pyatspi

from atspi_support import find, wait_for
from gi.repository import GLib

PROGRAM = None
ANNOUNCES = None  # whether the program's Qt has announcements (6.8 and later)
AT_REST = ("Paused at speed 10 of 20. 21 blocks in the hopper, 0 on the belt; "
           "red 0 of 7, green 0 of 7, blue 0 of 7.")
ALL_SORTED = "All 21 blocks sorted."
BUCKET_FULL = re.compile(r"The (red|green|blue) bucket is full with 7 blocks\.")
SORTED_DESCRIPTION = ("Running at speed 20 of 20. All 21 blocks sorted; "
                      "red 7 of 7, green 7 of 7, blue 7 of 7.")
# At top speed the moments left to tell are the buckets' being full and the
# end of the run: at most one change of the description each.
MOST_CHANGES_AT_TOP_SPEED = 4


def press(button):
    """Qt's press action is an animated click that ends 100 ms later; a second
    press before that would be the same click."""
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))
    time.sleep(0.3)


class ScreenReaderView(unittest.TestCase):
    def setUp(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program = subprocess.Popen([PROGRAM], env=env)
        self.app = wait_for(self.find_application, 30, "the program on the AT-SPI bus")
        self.window = wait_for(lambda: find(self.app, pyatspi.ROLE_FRAME, "Quorvant I"), 10,
                               "the window")
        self.client = wait_for(
            lambda: find(self.window, pyatspi.ROLE_ANIMATION, "Sorting machine"), 10,
            "the client area")
        self.buttons = {
            name: find(self.window, pyatspi.ROLE_PUSH_BUTTON, name)
            for name in ("Start", "Faster", "Slower", "Reset")
        }

    def tearDown(self):
        self.program.terminate()
        self.program.wait(10)

    def find_application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def description(self):
        return self.client.description

    def test_the_state_is_read_and_the_end_of_the_run_is_told(self):
        for name, button in self.buttons.items():
            self.assertIsNotNone(button, name)
        self.assertEqual(self.client.getRoleName(), "animation")
        wait_for(lambda: self.description() == AT_REST, 10, "the description at rest")
        self.assertEqual(self.buttons["Faster"].description, "Speed 10 of 20")

        press(self.buttons["Start"])
        wait_for(lambda: self.description().startswith("Running at speed 10 of 20."), 10,
                 "the description after Start: " + self.description())
        self.assertIsNotNone(find(self.window, pyatspi.ROLE_PUSH_BUTTON, "Pause"))
        press(self.buttons["Faster"])
        press(self.buttons["Faster"])
        wait_for(lambda: self.description().startswith("Running at speed 12 of 20."), 10,
                 "the description after two clicks on Faster: " + self.description())
        self.assertEqual(self.buttons["Faster"].description, "Speed 12 of 20")
        self.assertEqual(self.buttons["Slower"].description, "Speed 12 of 20")

        # The rest of the run at top speed, listening for what is told.
        told = []
        changes = []

        def listen(event):
            if event.type.startswith("object:announcement"):
                told.append(str(event.any_data))
            elif event.source.name == "Sorting machine":
                changes.append(event.source.description)
            if ANNOUNCES and any(ALL_SORTED in text for text in told):
                pyatspi.Registry.stop()
            if not ANNOUNCES and SORTED_DESCRIPTION in changes:
                pyatspi.Registry.stop()

        kinds = ("object:announcement", "object:property-change:accessible-description")
        pyatspi.Registry.registerEventListener(listen, *kinds)
        for _ in range(8):
            press(self.buttons["Faster"])
        GLib.timeout_add_seconds(120, pyatspi.Registry.stop)
        pyatspi.Registry.start()
        pyatspi.Registry.deregisterEventListener(listen, *kinds)

        if ANNOUNCES:
            sentences = [s for text in told for s in re.findall(r"[^.]*\.", text)]
            sentences = [s.strip() for s in sentences]
            self.assertIn(ALL_SORTED, sentences, told)
            self.assertTrue(any(BUCKET_FULL.fullmatch(s) for s in sentences), told)
        else:
            self.assertIn(SORTED_DESCRIPTION, changes, changes)
            top_speed = [i for i, text in enumerate(changes)
                         if text.startswith("Running at speed 20 of 20.")]
            self.assertLessEqual(len(changes) - top_speed[0], MOST_CHANGES_AT_TOP_SPEED, changes)
        self.assertEqual(self.description(), SORTED_DESCRIPTION)
        self.assertEqual(self.buttons["Faster"].description, "Speed 20 of 20, the fastest")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    ANNOUNCES = tuple(int(n) for n in sys.argv.pop(1).split(".")[:2]) >= (6, 8)
    unittest.main()
