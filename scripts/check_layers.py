#!/usr/bin/env python3
"""Checks every #include line of the repository against the folders' layering: dependencies
point downwards only, and the Qt-free folders build without Qt.

Includes are resolved as the compiler resolves them: a quoted name against the including file's
folder first, then, like an angle-bracket name, against the include paths that the CMake files
give (the repository's root for every target, plus the test helpers' folders their CMake files
add). A name that resolves outside the repository is a library's; a Qt name is Qt's.

Prints file:line, the rule and the include for every offence, and any folders that include each
other; exits 1 when there is either.
  check_layers.py [root]            the check (root: default the folder above this script)
  check_layers.py --summary [root]  also every include against the order (allowed ones too),
                                    the folders' include graph and any circle in it
"""
import functools
import os
import re
import sys

# The layers from the bottom up; each may use those below it unless USES closes its list.
ORDER = ("platform/sys", "platform/ui", "framework", "protocol", "shared", "gfx", "shell", "table", "games",
         "lobby", "community")

# The folders with a closed list: what each may use directly. What those use in turn comes with them.
USES = {
    "platform/sys": (),
    "platform/ui": ("platform/sys",),
    "framework": ("platform/sys",),
    "protocol": ("framework",),
    "shared": ("framework", "protocol"),
    "gfx": ("framework", "platform/ui"),
    "shell": ("platform/sys", "platform/ui", "framework", "protocol", "shared", "gfx"),
    "upgrader": ("framework", "platform/sys", "platform/ui"),
    "server": ("framework", "protocol"),
}

# The Qt-free models inside a window's layer: the layer uses its model, the model only Qt-free folders.
MODELS = {"table/model": "table", "lobby/core": "lobby", "community/core": "community"}

# Folders that build and test without a display: no Qt header, and nothing from a folder that has Qt.
NO_QT = {"platform/sys", "framework", "protocol", "shared", "server"} | set(MODELS)

# Folders at the top that may use every product folder: the client's composition root, the live
# scenes that run the whole client, the skin generator (it draws from the windows' own layout
# tables), the benchmarks and the fuzz targets. Nothing in the product uses them.
TOP = {"shell/app", "tests/live", "skin", "bench", "fuzz"}

PRODUCT = ORDER + tuple(MODELS) + ("upgrader", "server")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Z][A-Za-z0-9]*|Qt[A-Za-z0-9]*(/.*)?|q[a-z0-9_]+\.h)$")
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".inl")
SKIP_DIRS = {".git", "build", "scripts", "desktop"}
CMAKE_INCLUDE_DIRS = re.compile(r"target_include_directories\s*\(([^)]*)\)")
SOURCE_DIR_WORD = re.compile(r"\$\{(?:PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|CMAKE_CURRENT_SOURCE_DIR)\}(/[^\s)]*)?")


@functools.cache
def uses_of(folder):
    """Every product folder that `folder` may include, its own models among them."""
    if folder in MODELS:
        parent = MODELS[folder]
        found = {f for f in uses_of(parent) if f in NO_QT and f != folder}
    elif folder in USES:
        found = set()
        for direct in USES[folder]:
            found |= {direct} | uses_of(direct)
    elif folder in ORDER:
        found = set(ORDER[:ORDER.index(folder)])
    else:
        found = set()
    for below in list(found) + [folder]:
        found |= {model for model, parent in MODELS.items() if parent == below and model != folder}
    return frozenset(found)


def folder_of(path):
    """The layer a repository path belongs to; a test belongs to 'tests/' plus the folder it tests."""
    if path.startswith("tests/"):
        if path.startswith("tests/live/"):
            return "tests/live"
        tested = folder_of(path[len("tests/"):])
        return "tests/" + tested if tested else None
    for folder in sorted(PRODUCT + tuple(TOP), key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def may_use(folder, other):
    tested = folder[len("tests/"):] if folder.startswith("tests/") else None
    if other.startswith("tests/"):
        # Test helpers follow the order of what they help to test.
        if folder in ("tests/live", "bench", "fuzz"):
            return True
        helped = other[len("tests/"):]
        return tested is not None and (helped == tested or helped in uses_of(tested))
    if other in TOP:
        return folder == "tests/live" or other == tested
    return folder in TOP or tested is not None or other in uses_of(folder)


def include_paths(root):
    """Folder -> the include paths (repository-relative) its CMake files add for the targets there."""
    paths = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in (".git", "build"))
        here = os.path.relpath(folder, root).replace(os.sep, "/")
        for name in files:
            if name != "CMakeLists.txt" and not name.endswith(".cmake"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for call in CMAKE_INCLUDE_DIRS.findall(text):
                for m in SOURCE_DIR_WORD.finditer(call):
                    current = m.group(0).startswith("${CMAKE_CURRENT_SOURCE_DIR}")
                    rel = os.path.normpath(os.path.join(here if current else "", (m.group(1) or "/")[1:]))
                    rel = "" if rel == "." else rel.replace(os.sep, "/")
                    paths.setdefault("" if here == "." else here, []).append(rel)
    return paths


def search_path(paths, path):
    """The include paths of a file's targets: the root, then what the CMake files above it add."""
    found = [""]
    parts = path.split("/")[:-1]
    for depth in range(len(parts) + 1):
        for extra in paths.get("/".join(parts[:depth]), []):
            if extra not in found:
                found.append(extra)
    return found


def resolve(root, paths, including, bracket, name):
    """The repository path that an include names, or None for a library's header."""
    bases = ([os.path.dirname(including)] if bracket == '"' else []) + search_path(paths, including)
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def rule_text(folder, other):
    if folder.startswith("tests/"):
        return f"{folder}/ may use the product and the test helpers of what {folder[6:]}/ may use, not {other}/"
    if folder in TOP:
        return f"{folder}/ may use the product, not {other}/"
    if folder in NO_QT and other in PRODUCT and other not in NO_QT:
        return f"{folder}/ is Qt-free and may use only Qt-free folders below it, not {other}/"
    allowed = ", ".join(f for f in PRODUCT if f in uses_of(folder)) or "nothing outside itself"
    return f"{folder}/ may use {allowed}; not {other}/"


def check_file(root, paths, path):
    """(line, target, rule) for every include of `path` against the layering."""
    folder = folder_of(path)
    tested = folder[len("tests/"):] if folder and folder.startswith("tests/") else None
    qt_free = folder in NO_QT or tested in NO_QT
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            bracket, name = m.groups()
            target = resolve(root, paths, path, bracket, name)
            if target is None:
                if qt_free and QT_HEADER.match(name):
                    found.append((number, name, f"no Qt in {folder}/"))
                continue
            other = folder_of(target)
            if folder is None or other is None or other == folder or may_use(folder, other):
                continue
            found.append((number, target, rule_text(folder, other)))
    return found


def walk(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS)
        for name in sorted(files):
            if name.endswith(SOURCE):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def circles(edges):
    """The folders' strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def include_graph(root, paths):
    """Folder -> folder -> how many include lines run between them."""
    edges = {}
    for path in walk(root):
        folder = folder_of(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                target = m and resolve(root, paths, path, *m.groups())
                other = target and folder_of(target)
                if folder and other and other != folder:
                    edges.setdefault(folder, {}).setdefault(other, 0)
                    edges[folder][other] += 1
    return edges


def summary(offences, edges, groups):
    print(f"include lines against the order: {len(offences)}")
    for where, target, _ in offences:
        print(f"  {where}: {target}")
    print("folders' include graph (lines):")
    for folder in sorted(edges):
        print(f"  {folder} -> " + ", ".join(f"{o} {n}" for o, n in sorted(edges[folder].items())))
    print("include circles between folders: " + ("; ".join(" <-> ".join(g) for g in groups) if groups else "none"))


def main(args):
    show_summary = "--summary" in args
    args = [a for a in args if a != "--summary"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    paths = include_paths(root)
    offences = []
    for path in walk(root):
        for number, target, rule in check_file(root, paths, path):
            offences.append((f"{path}:{number}", target, rule))
    for where, target, rule in offences:
        print(f"{where}: {rule}: {target}")
    edges = include_graph(root, paths)
    groups = circles(edges)
    for group in groups:
        print("check_layers: the folders include each other: " + " <-> ".join(group))
    if show_summary:
        summary(offences, edges, groups)
    if offences:
        print("check_layers: includes against the folders' layering above (the rules head scripts/check_layers.py)")
    return 1 if offences or groups else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
