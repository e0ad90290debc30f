/*
 * Copies text to and from the system clipboard, with both directions asking one helper whether it
 * can be used.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ui/text_codec.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

QClipboard* Board()
{
    // A plain QCoreApplication fails the cast: Qt's clipboard exists only with a GUI application.
    if (!IsGuiThread() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

bool SetClipboardText(std::string_view cp1252)
{
    QClipboard* clipboard = Board();
    if (!clipboard)
        return false;
    clipboard->setText(ToQString(cp1252), QClipboard::Clipboard);
    return true;
}

std::string ClipboardText()
{
    QClipboard* clipboard = Board();
    return clipboard ? FromQString(clipboard->text(QClipboard::Clipboard)) : std::string();
}

} // namespace ui
