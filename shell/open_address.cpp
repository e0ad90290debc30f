/*
 * Hands an address to the installed hook if there is one, and otherwise to the desktop's handler
 * through Qt; an empty address reaches neither.
 */
#include "shell/open_address.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
OpenAddressHook& Hook()
{
    static OpenAddressHook hook;
    return hook;
}
} // namespace

void SetOpenAddressHook(OpenAddressHook hook)
{
    Hook() = std::move(hook);
}

bool OpenAddress(const TString& address)
{
    if (address.empty())
        return false;
    if (Hook()) {
        Hook()(address);
        return true;
    }
    return QDesktopServices::openUrl(QUrl(QString::fromLatin1(address.c_str(), int(address.length()))));
}
