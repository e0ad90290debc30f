/*
 * Converts between Windows-1252 bytes and UTF-16 text. Both directions share one 32-entry table
 * for the bytes 0x80 to 0x9F, read by index one way and searched the other; the remaining Latin-1
 * values pass through unchanged.
 */
#include "platform/ui/text_codec.h"

#include <array>

namespace ui {
namespace {

// 0x80-0x9F; the five unassigned bytes keep their C1 code points so text round-trips.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ToUnit(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
}

// U+20AC is entry 0 of the table and gives byte 0x80. U+0080 is in neither the direct ranges nor
// the table, so it gives '?'.
char FromUnit(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

bool InCp1252(QChar c)
{
    // FromUnit answers '?' both for a question mark and for a failure, so the question mark is
    // tested first.
    return !c.isSurrogate() && (c.unicode() == u'?' || FromUnit(c.unicode()) != '?');
}

QString ToQString(std::string_view cp1252)
{
    QString out(qsizetype(cp1252.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (size_t i = 0; i < cp1252.size(); ++i)
        d[i] = QChar(ToUnit((unsigned char)cp1252[i]));
    return out;
}

std::string FromQString(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character: skipping its second half makes it a single '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.push_back(c.isSurrogate() ? '?' : FromUnit(c.unicode()));
    }
    return out;
}

} // namespace ui
