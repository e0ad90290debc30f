#!/usr/bin/env python3
"""Checks the #include lines of the product folders against their layering: dependencies point
downwards only, and the floors below the windows build without Qt.

Prints file:line, the rule and the include for every violation and exits 1 when there is one.
Takes the repository's root as its argument (default: the folder above this script).
"""
import os
import re
import sys

# The folders a file belongs to; a platform file belongs to its half.
FLOORS = ("platform/sys", "platform/ui", "framework", "protocol", "gfx", "shell", "table", "games", "lobby",
          "community", "upgrader", "server", "skin")

# For the folders with a closed list: the other folders a file there may include.
MAY_USE = {
    "platform/sys": set(),
    "platform/ui": {"platform/sys"},
    "framework": {"platform/sys"},
    "protocol": {"framework", "platform/sys"},
    "server": {"protocol", "framework", "platform/sys"},
    "gfx": {"framework", "platform/ui", "platform/sys"},
    "upgrader": {"framework", "platform/sys", "platform/ui"},
}
# For the windows' folders, which may use what lies below them: what they must not include.
MUST_NOT_USE = {
    "table": {"games", "shell"},
    "lobby": {"community"},
    "community": {"lobby"},
}
# The wire, the sockets and the server counterparts build and test without a display.
NO_QT = {"platform/sys", "framework", "protocol", "server"}

# Present crossings that wait for a move outside this script's reach: (file, include) -> why.
# Each is named here so that no new one slips in beside them; delete a line once its include is gone.
KNOWN = {
    # The table's calls on the community tools and the lobby go through the frame's interfaces,
    # which are being cut by role; they move below the table with that cut.
    ("table/dialog_table.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/hand_history.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/table_course_board.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/table_course_panel.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/table_course_pots.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/table_course_state.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/seat_display.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/table_menus.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/action_control.cpp", "shell/community_tools.h"): "community tools interface",
    ("table/table_host.h", "shell/options_menu.h"): "the table host's menu entries",
    ("table/table_host.h", "shell/char_formats.h"): "the table host's chat formats",
    # Headers of the frame that the table window core includes; they move into table/.
    ("table/dialog_table.h", "shell/table_settings.h"): "table description",
    ("table/table_factory.h", "shell/table_settings.h"): "table description",
    ("table/dialog_table.h", "shell/table_view.h"): "what the frame asks of a table",
    # The product's name and desktop ids, plain constants; they move to a lower floor.
    ("table/close_sequence.cpp", "shell/brand_name.h"): "product name",
    ("table/dialog_table.cpp", "shell/brand_name.h"): "product name",
    ("table/table_menus.cpp", "shell/brand_name.h"): "product name",
    ("upgrader/upgrader_app.cpp", "shell/brand_name.h"): "product name",
    # The news strip's controller takes the two message types' numbers.
    ("gfx/ticker_controller.h", "protocol/message_types.h"): "message type numbers",
    # The community's pages are lobby tabs, and the lobby opens the profile: their shared
    # interfaces still live in lobby/ and community/.
    ("community/community_hub.cpp", "lobby/core/game_names.h"): "game names",
    ("community/lobby_pages.cpp", "lobby/chat_page.h"): "lobby chat page",
    ("community/lobby_pages.h", "lobby/tabs/lobby_page_host.h"): "lobby tab interfaces",
    ("community/lobby_pages.h", "lobby/tabs/lobby_tab.h"): "lobby tab interfaces",
    ("community/profile/profile_tab.cpp", "lobby/tabs/lobby_page_host.h"): "lobby tab interfaces",
    ("community/profile/profile_tab.h", "lobby/tabs/lobby_tab.h"): "lobby tab interfaces",
    ("lobby/lobby_dlg_routing.cpp", "community/core/profile_model.h"): "profile model",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9]*|Qt[A-Za-z0-9]*/.*|q[a-z0-9_]+\.h)$")
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".inl")


def floor_of(path):
    for floor in FLOORS:
        if path == floor or path.startswith(floor + "/"):
            return floor
    return None


def resolve(root, including, name):
    """The repository path of a quoted include, or None for a header from outside."""
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def check_file(root, path):
    floor = floor_of(path)
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            bracket, name = m.groups()
            where = f"{path}:{number}"
            if floor in NO_QT and QT_HEADER.match(name):
                found.append((where, path, name, f"no Qt in {floor}/"))
                continue
            target = resolve(root, path, name) if bracket == '"' else None
            other = floor_of(target) if target else None
            if other is None or other == floor:
                continue
            if floor in MAY_USE and other not in MAY_USE[floor]:
                allowed = ", ".join(sorted(MAY_USE[floor])) or "nothing outside itself"
                found.append((where, path, target, f"{floor}/ may use {allowed}, not {other}/"))
            elif other in MUST_NOT_USE.get(floor, ()):
                found.append((where, path, target, f"{floor}/ includes nothing from {other}/"))
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    violations = []
    for top in sorted({f.split("/")[0] for f in FLOORS}):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE):
                    path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                    violations += check_file(root, path)
    failed = False
    seen = set()
    for where, path, target, rule in violations:
        seen.add((path, target))
        if (path, target) in KNOWN:
            continue
        print(f"{where}: {rule}: {target}")
        failed = True
    for pair in sorted(set(KNOWN) - seen):
        print(f"check_layers: {pair[0]} no longer includes {pair[1]}: its line in KNOWN can go")
    if failed:
        print("check_layers: includes against the folders' layering above (the rules head scripts/check_layers.py)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
