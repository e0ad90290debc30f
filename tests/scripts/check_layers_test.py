#!/usr/bin/env python3
"""The layering check against includes planted in a small tree of the product's folders: each
offence is reported with its file, its line and the rule it breaks, and what the order allows
passes."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the check runs from the source tree; leave nothing in it
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402

# (including file, include line, the rule's words); the include sits on line 3.
OFFENCES = [
    ("gfx/news_strip.h", '#include "protocol/message.h"', "gfx/ may use platform/sys, platform/ui, framework; not protocol/"),
    ("lobby/lobby_dlg.cpp", "#include <community/community_hub.h>", "not community/"),
    ("shell/main_frame.cpp", '#include "../table/dialog_table.h"', "shell/ may use platform/sys, platform/ui, framework, protocol, shared, gfx; not table/"),
    ("shell/frame_replay.cpp", "#include <community/core/history_key.h>", "not community/core/"),
    ("upgrader/upgrader_app.cpp", "#include <shell/brand_texts.h>", "upgrader/ may use platform/sys, platform/ui, framework; not shell/"),
    ("server/room.cpp", '#include "lobby/core/game_names.h"', "server/ may use platform/sys, framework, protocol; not lobby/core/"),
    ("shared/game_names.cpp", "#include <QByteArray>", "no Qt in shared/"),
    ("shared/table_settings.h", '#include "shell/table_host.h"', "shared/ is Qt-free and may use only Qt-free folders below it, not shell/"),
    ("shared/stats_record.h", "#include <lobby/core/game_names.h>", "shared/ may use platform/sys, framework, protocol; not lobby/core/"),
    ("platform/sys/clock.cpp", '#include "platform/ui/window.h"', "platform/sys/ is Qt-free"),
    ("framework/dict.cpp", "#include <QString>", "no Qt in framework/"),
    ("table/model/bet_rules.cpp", "#include <QtCore/QList>", "no Qt in table/model/"),
    ("community/core/note_file.cpp", "#include <qglobal.h>", "no Qt in community/core/"),
    ("lobby/core/merge_ring.h", '#include "../lobby_dlg.h"', "lobby/core/ is Qt-free"),
    ("table/model/hand_lines.cpp", '#include "gfx/ticker.h"', "table/model/ is Qt-free"),
    ("table/dialog_table.cpp", '#include "games/holdem/holdem_windows.h"', "table/ may use"),
    ("framework/dict.cpp", '#include "tests/framework/loopback.h"', "framework/ may use platform/sys; not tests/framework/"),
    ("shell/app/main.cpp", '#include "tests/live/live_scene.h"', "shell/app/ may use the product, not tests/live/"),
    ("tests/protocol/message_test.cpp", "#include <QSignalSpy>", "no Qt in tests/protocol/"),
    ("tests/gfx/ticker_test.cpp", '#include "tests/table/table_rig.h"', "tests/gfx/ may use the product and the test helpers"),
]

# Includes that the order allows, each beside the folders it crosses.
ALLOWED = [
    ("table/dialog_table.cpp", '#include "model/bet_rules.h"'),  # its own model, by its own folder
    ("table/dialog_table.cpp", '#include "shared/table_view.h"'),
    ("community/chat/chat_window.cpp", '#include "lobby/lobby_dlg.h"'),  # downwards
    ("community/core/note_file.cpp", '#include "shared/game_names.h"'),  # a Qt-free library below
    ("shell/main_frame.cpp", "#include <shared/table_view.h>"),
    ("table/card_faces.h", '#include "shared/card_codes.h"'),
    ("games/holdem/holdem_windows.h", "#include <table/dialog_table.h>"),
    ("framework/dict.cpp", "#include <openssl/ssl.h>"),  # a library's
    ("framework/dict.cpp", '#include "tstring.h"'),  # its own folder first
    ("tests/community/notes_test.cpp", '#include "temp_folder.h"'),  # a helper path its CMake file adds
    ("tests/table/seats_test.cpp", '#include "games/holdem/holdem_windows.h"'),  # a test may use the product
    ("tests/live/scene_test.cpp", '#include "shell/app/client_parts.h"'),
    ("bench/table_bench.cpp", '#include "tests/table/table_rig.h"'),
]

TARGETS = ["protocol/message.h", "community/community_hub.h", "table/dialog_table.h", "shell/brand_texts.h",
           "lobby/core/game_names.h", "platform/ui/window.h", "lobby/lobby_dlg.h", "gfx/ticker.h",
           "games/holdem/holdem_windows.h", "tests/framework/loopback.h", "tests/live/live_scene.h",
           "tests/table/table_rig.h", "table/model/bet_rules.h", "shared/table_view.h", "shared/game_names.h",
           "shared/card_codes.h", "shell/table_host.h", "community/core/history_key.h",
           "framework/tstring.h", "tests/platform/sys/temp_folder.h", "shell/app/client_parts.h"]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a", encoding="utf-8") as f:
        f.write(text)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.fresh_tree()

    def tearDown(self):
        self.dir.cleanup()

    def fresh_tree(self):
        if hasattr(self, "dir"):
            self.dir.cleanup()
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for target in TARGETS:
            write(self.root, target, "#pragma once\n")
        write(self.root, "tests/community/CMakeLists.txt",
              "target_include_directories(x PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/sys)\n")

    def run_check(self, *flags):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main([*flags, self.root])
        return status, out.getvalue()

    def plant(self, path, line):
        write(self.root, path, f"#pragma once\n// planted\n{line}\n")

    def test_each_planted_include_fails_with_its_file_line_and_rule(self):
        for path, line, rule in OFFENCES:
            with self.subTest(path=path, line=line):
                self.fresh_tree()
                self.plant(path, line)
                status, out = self.run_check()
                self.assertEqual(status, 1, out)
                reported = [r for r in out.splitlines() if r.startswith(f"{path}:3: ")]
                self.assertEqual(len(reported), 1, out)
                self.assertIn(rule, reported[0])

    def test_what_the_order_allows_passes(self):
        for path, line in ALLOWED:
            self.plant(path, line)
        status, out = self.run_check()
        self.assertEqual(status, 0, out)

    def test_the_summary_counts_every_offence_and_a_circle_fails(self):
        self.plant("shell/main_frame.cpp", '#include "table/dialog_table.h"')
        self.plant("table/dialog_table.cpp", '#include "shared/table_view.h"')
        self.plant("table/table_host.h", '#include "shell/table_host.h"')
        status, out = self.run_check("--summary")
        self.assertEqual(status, 1, out)
        self.assertIn("include lines against the order: 1", out)
        self.assertIn("check_layers: the folders include each other: shell <-> table", out)
        self.assertIn("include circles between folders: shell <-> table", out)

    def test_the_repository_passes(self):
        status, out = self.run_check_on(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
        self.assertEqual(status, 0, out)

    def run_check_on(self, root):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main([root])
        return status, out.getvalue()

if __name__ == "__main__":
    unittest.main()
