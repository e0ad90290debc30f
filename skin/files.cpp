/*
 * Writes the skin's text files straight under the root folder: the colour settings, the agreement
 * and the welcome page. Each text is built whole in memory and handed to one helper that replaces
 * any older file. No folder is made here, so the root must already exist; main gets it from
 * WriteSheets, which runs first.
 */
#include "skin/files.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

#include "gfx/skin_color_keys.h"

namespace skin {
namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as a failure, just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool WriteConfigIni(const QString& root)
{
    QByteArray ini = "; Text colours of the skin: #RRGGBB\r\n[TEXT_COLOR]\r\n";
    for (const SkinColorKey& k : kSkinColorKeys) {
        const uint32_t c = k.defaultColor;
        char value[8];
        // The lowest byte is printed first, so 0x0000FF becomes #FF0000. Masking keeps each part
        // to two digits, and the seven characters with their closing zero exactly fill the buffer.
        std::snprintf(value, sizeof value, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        ini += QByteArray(k.key) + "=" + value + "\r\n";
    }
    return WriteFile(root + "/config.ini", ini);
}

bool WriteTexts(const QString& root)
{
    const QByteArray agreement =
        "#name# Terms of Service\r\n\r\n"
        "By creating an account you agree to play fairly, to keep your password to yourself and "
        "to hold one account only. #company# may close accounts that break these terms.\r\n\r\n"
        "Play-money games are for entertainment. Real-money play is subject to the laws of "
        "your country.\r\n";
    const QByteArray welcome =
        "<html><head><title>Welcome</title></head>\r\n"
        "<body bgcolor=\"#101420\" text=\"#FFE8C0\">\r\n"
        "<h2>Welcome to the poker room</h2>\r\n"
        "<p>Log in to join a table, or browse the lobby's lists of ring games and tourneys.</p>\r\n"
        "</body></html>\r\n";
    return WriteFile(root + "/agreement.txt", agreement) && WriteFile(root + "/clientwelcome.htm", welcome);
}

} // namespace skin
