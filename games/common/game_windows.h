#pragma once
// What every game's window builder does: pick the betting structure by the game code, build
// the window, make its picture and lay it out.
#include <cstring>
#include <memory>

#include "shell/table_settings.h"
#include "table/dialog_table.h"

namespace gamewindows {

// Codes ending "ST" are fixed limit.
inline bool IsFixedLimit(const TString& code)
{
    return code.length() >= 2 && std::strcmp(code.c_str() + code.length() - 2, "ST") == 0;
}

// Null when the window cannot be made.
template <class Window>
std::unique_ptr<CDialogTable> Build(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
{
    auto window = std::make_unique<Window>(host, settings, replay, images);
    if (!window->CreateTableWindow())
        return nullptr;
    return window;
}

} // namespace gamewindows
