#!/usr/bin/python3
"""The real program in each of its languages, as a user and a screen reader
meet it.

Run on an X server with a D-Bus session bus, like atspi_test.py: for each
language, starts the program with LANGUAGE set as a user's session sets it
and reads over AT-SPI the window's buttons, the client area's name and its
description (whose counts take the language's plural forms) and the status
bar, starts the machine and reads the Start/Pause caption and the description
again; and runs --help without a display. English and the C locale speak the program's
own words.
Usage: languages_test.py PROGRAM
"""

import os
import subprocess
import sys
import unittest

import pyatspi

from atspi_support import find, wait_for

PROGRAM = None

# What each language shows and says: the status bar's notice; the captions
# Start, Faster, Slower, Reset and Pause; the client area's name; its
# description at rest and its first sentence once running; the first line of
# --help.
LANGUAGES = {
    "en": dict(
        notice="Quorvant I sorting machine  -  Copyright © 2026 the Quorvant team",
        captions=("Start", "Faster", "Slower", "Reset", "Pause"),
        client="Sorting machine",
        at_rest="Paused at speed 10 of 20. 21 blocks in the hopper, 0 on the belt; "
                "red 0 of 7, green 0 of 7, blue 0 of 7.",
        running="Running at speed 10 of 20.",
        usage="Usage: quorvant [OPTION]...",
    ),
    "de": dict(
        notice="Quorvant I Sortiermaschine  -  Copyright © 2026 das Quorvant-Team",
        captions=("Start", "Schneller", "Langsamer", "Neustart", "Pause"),
        client="Sortiermaschine",
        at_rest="Angehalten bei Geschwindigkeit 10 von 20. 21 Blöcke im Trichter, 0 auf dem "
                "Band; rot 0 von 7, grün 0 von 7, blau 0 von 7.",
        running="Läuft mit Geschwindigkeit 10 von 20.",
        usage="Aufruf: quorvant [OPTION]...",
    ),
    "fr": dict(
        notice="Quorvant I, machine de tri  -  Copyright © 2026 l’équipe Quorvant",
        captions=("Démarrer", "Plus vite", "Moins vite", "Réinitialiser", "Pause"),
        client="Machine de tri",
        at_rest="En pause à la vitesse 10 sur 20. 21 blocs dans la trémie, 0 sur le tapis; "
                "rouge 0 sur 7, vert 0 sur 7, bleu 0 sur 7.",
        running="En marche à la vitesse 10 sur 20.",
        usage="Utilisation : quorvant [OPTION]...",
    ),
    "es": dict(
        notice="Quorvant I, máquina clasificadora  -  Copyright © 2026 el equipo de Quorvant",
        captions=("Iniciar", "Más rápido", "Más lento", "Reiniciar", "Pausa"),
        client="Máquina clasificadora",
        at_rest="En pausa a velocidad 10 de 20. 21 bloques en la tolva, 0 en la cinta; "
                "rojo 0 de 7, verde 0 de 7, azul 0 de 7.",
        running="En marcha a velocidad 10 de 20.",
        usage="Uso: quorvant [OPCIÓN]...",
    ),
    # 21 takes the singular form in Russian.
    "ru": dict(
        notice="Quorvant I, сортировочная машина  -  Copyright © 2026 команда Quorvant",
        captions=("Пуск", "Быстрее", "Медленнее", "Сброс", "Пауза"),
        client="Сортировочная машина",
        at_rest="Пауза на скорости 10 из 20. 21 блок в бункере, 0 на ленте; "
                "красное 0 из 7, зелёное 0 из 7, синее 0 из 7.",
        running="Работает на скорости 10 из 20.",
        usage="Использование: quorvant [ПАРАМЕТР]...",
    ),
}


def language_environment(language, **more):
    """The environment of a session in `language`: the tests' own en_US.UTF-8
    locale (LOCPATH, set by ctest) with gettext's language list."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    env.update(LANG="en_US.UTF-8", LANGUAGE=language, **more)
    return env


class InEachLanguage(unittest.TestCase):
    def run_program(self, env):
        program = subprocess.Popen([PROGRAM], env=env)
        self.addCleanup(program.wait, 10)
        self.addCleanup(program.terminate)
        app = wait_for(lambda: self.application(program.pid), 30, "the program on the AT-SPI bus")
        return wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "Quorvant I"), 10, "the window")

    @staticmethod
    def application(pid):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    def check_window(self, env, words):
        window = self.run_program(env)
        client = wait_for(lambda: find(window, pyatspi.ROLE_ANIMATION, words["client"]), 10,
                          "the client area named " + words["client"])
        start, faster, slower, reset, pause = words["captions"]
        buttons = {name: find(window, pyatspi.ROLE_PUSH_BUTTON, name)
                   for name in (start, faster, slower, reset)}
        self.assertTrue(all(buttons.values()), buttons)
        self.assertIsNotNone(pyatspi.findDescendant(
            window, lambda node: node is not None and node.name == words["notice"]),
            "the status bar reading " + words["notice"])
        wait_for(lambda: client.description == words["at_rest"], 10,
                 "the description at rest, not " + client.description)
        action = buttons[start].queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
        wait_for(lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, pause), 10, "the caption " + pause)
        wait_for(lambda: client.description.startswith(words["running"]), 10,
                 "the description once running, not " + client.description)

    def test_the_window_speaks_the_language_of_the_session(self):
        for language, words in LANGUAGES.items():
            with self.subTest(language=language):
                self.check_window(language_environment(
                    language, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"), words)

    def test_the_c_locale_speaks_english_whatever_the_language_list(self):
        env = language_environment("de", QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C")
        self.check_window(env, LANGUAGES["en"])

    def test_help_is_printed_in_the_language_without_a_display(self):
        for language, words in LANGUAGES.items():
            with self.subTest(language=language):
                env = language_environment(language)
                for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
                    env.pop(name, None)
                done = subprocess.run([PROGRAM, "--help"], env=env, capture_output=True,
                                      text=True, timeout=60, check=True)
                self.assertEqual(done.stdout.splitlines()[0], words["usage"])


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
