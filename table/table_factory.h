#pragma once
// Builds the table window for a table's description: the picture first, then the window.
#include <memory>

#include "shell/table_settings.h"
#include "table/dialog_table.h"

class GfxImageSet;
class TableHost;

// Null, after the box "Table was unable to load due to missing graphics!", when the picture
// cannot be had or the game is unknown.
std::unique_ptr<CDialogTable> CreateTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                GfxImageSet* images);
