#include "games/holdem/holdem_windows.h"

#include <cstring>

namespace {

bool IsFixedLimit(const TString& code)
{
    return code.length() >= 2 && std::strcmp(code.c_str() + code.length() - 2, "ST") == 0;
}

template <class Window>
std::unique_ptr<CDialogTable> Build(TableHost& host, const ZevozOettings& settings, bool replay, GfxImageSet* images)
{
    auto window = std::make_unique<Window>(host, settings, replay, images);
    if (!window->CreateTableWindow())
        return nullptr;
    return window;
}

} // namespace

std::unique_ptr<CDialogTable> BuildHoldemTableWindow(TableHost& host, const ZevozOettings& settings, bool replay,
                                                     GfxImageSet* images)
{
    if (IsFixedLimit(settings.gameCode))
        return Build<CHoldemZevozOtructDlg>(host, settings, replay, images);
    return Build<CHoldemTablePNLimitDlg>(host, settings, replay, images);
}
