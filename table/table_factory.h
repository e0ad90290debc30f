#pragma once
// Builds the table window for a table's description: the picture first, then the window.
#include <memory>

#include "shell/table_settings.h"
#include "table/dialog_table.h"

class GfxImageSet;
class TableHost;

// A game's window for a table: built, its picture made and laid out; null when it cannot be.
using TableWindowBuilder = std::unique_ptr<CDialogTable> (*)(TableHost& host, const ZevozOettings& settings,
                                                             bool replay, GfxImageSet* images);
// The program gives the builder of each game letter (the first of the game code) once at
// start; codes of a letter without one get the plain window. Null takes the builder back.
void SetTableWindowBuilder(char letter, TableWindowBuilder builder);

// Null, after the box "Table was unable to load due to missing graphics!", when the picture
// cannot be had or the game is unknown.
std::unique_ptr<CDialogTable> CreateTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                GfxImageSet* images);
