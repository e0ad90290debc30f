#pragma once
// What every game's window builder does: pick the betting structure by the table's class,
// build the window, make its picture and lay it out.
#include <memory>

#include "shared/table_settings.h"
#include "table/dialog_table.h"
#include "shell/table_factory_rules.h"

namespace gamewindows {

// The table factory's class rule: only a family's whole fixed-limit code is fixed limit.
inline bool IsFixedLimit(const TString& code, bool replay = false)
{
    return IsFixedLimitWindow(TableWindowClassOf(code.c_str(), replay));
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

// The game's fixed-limit window for a fixed-limit code, its pot- or no-limit one otherwise.
template <class Fixed, class Other>
std::unique_ptr<CDialogTable> BuildEither(TableHost& host, const ZevozOettings& settings, bool replay,
                                          GfxImageSet* images)
{
    if (IsFixedLimit(settings.gameCode, replay))
        return Build<Fixed>(host, settings, replay, images);
    return Build<Other>(host, settings, replay, images);
}

} // namespace gamewindows
