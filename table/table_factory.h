#pragma once
// Builds the table window for a table's description: the picture first, then the window. The
// one road to a table window, for the frame, the replays and the tests alike.
#include <functional>
#include <memory>

#include "shared/table_settings.h"
#include "table/dialog_table.h"
#include "shell/table_factory_rules.h"

class GfxImageSet;
class TableHost;

// A game's window for a table: built, its picture made and laid out; null when it cannot be.
// The builder picks its game's fixed-limit or pot/no-limit window by the code; the shared
// rule is IsFixedLimitWindow(TableWindowClassOf(settings.gameCode, replay)).
using TableWindowBuilder = std::unique_ptr<CDialogTable> (*)(TableHost& host, const ZevozOettings& settings,
                                                             bool replay, GfxImageSet* images);
// The program gives the builder of each game letter (the first of the game code) once at
// start; codes of a letter without one get no window. Null takes the builder back.
void SetTableWindowBuilder(char letter, TableWindowBuilder builder);

// Only constructs: the window of that class by its game's builder, its picture made and laid
// out, not shown. Null for kNone, for a game without a builder, or when the picture cannot be
// had.
std::unique_ptr<CDialogTable> BuildTableWindow(TableWindowClass windowClass, TableHost& host,
                                               const ZevozOettings& settings, bool replay, GfxImageSet* images);

class CMainFrame;
// The frame's factory for the client (FrameParts::makeTable): the table window of a class and
// description, over the frame's pictures; none when its pictures cannot be had.
std::function<std::unique_ptr<TableWindow>(CMainFrame&, TableWindowClass, const ZevozOettings&, bool)>
MakeTableFactory();
