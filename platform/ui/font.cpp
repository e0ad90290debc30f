#include "platform/ui/font.h"

#include <QFontMetrics>
#include <QList>

#include "platform/ui/text_codec.h"
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

namespace ui {
namespace {

constexpr int32_t kMaxHeight = 2000;

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper((unsigned char)c));
    return out;
}

// The largest pixel size whose line (ascent + descent) fits the cell height.
int PixelSizeForCell(QFont font, int cell)
{
    int size = cell;
    while (size > 1) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cell)
            break;
        --size;
    }
    return size;
}

// What fonts of one description share: a table makes a font for every frame of a swelling
// amount, and sizing a font and building its glyph table cost far more than drawing with it.
struct Made {
    int pixelSize = 0;
    std::shared_ptr<const GlyphTable> glyphs;
    bool glyphsTried = false;
};

using MadeKey = std::tuple<QString, int32_t, int, bool, bool>;

// Never destroyed: what it holds outlives the application object at exit.
std::map<MadeKey, Made>& MadeFonts()
{
    static auto* made = new std::map<MadeKey, Made>();
    return *made;
}

std::mutex& MadeLock()
{
    static std::mutex lock;
    return lock;
}

MadeKey KeyOf(const QFont& font, const FontSpec& spec)
{
    return {font.family(), spec.height, font.weight(), spec.italic, spec.underline};
}

} // namespace

QString Font::FamilyFor(std::string_view face)
{
    const std::string f = Upper(face);
    if (f.find("COURIER") != std::string::npos || f.find("MONO") != std::string::npos || f == "FIXEDSYS" ||
        f == "TERMINAL" || f == "LUCIDA CONSOLE") {
        return QStringLiteral("DejaVu Sans Mono");
    }
    // Verdana, MS Sans Serif, Arial, Tahoma and anything unknown.
    return QStringLiteral("DejaVu Sans");
}

bool Font::Create(const FontSpec& spec)
{
    Destroy();
    if (spec.height > kMaxHeight || spec.height < -kMaxHeight)
        return false;
    QFont font(FamilyFor(spec.face));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Weight(std::clamp(spec.weight <= 0 ? 400 : spec.weight, 100, 900)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setKerning(false);
    // Crisp glyphs, as the skin was drawn for; drawing a text twice also changes nothing.
    font.setStyleStrategy(QFont::NoAntialias);
    if (spec.height < 0) {
        font.setPixelSize(-spec.height);
    } else {
        const MadeKey key = KeyOf(font, spec);
        std::lock_guard lock(MadeLock());
        Made& made = MadeFonts()[key];
        if (made.pixelSize == 0)
            made.pixelSize = PixelSizeForCell(font, spec.height > 0 ? spec.height : 16);
        font.setPixelSize(made.pixelSize);
    }
    m_spec = spec;
    m_font = font;
    m_valid = true;
    return true;
}

void Font::Destroy()
{
    m_spec = FontSpec{};
    m_font = QFont();
    m_valid = false;
    m_glyphs.reset();
    m_glyphsTried = false;
}

const GlyphTable* Font::Glyphs() const
{
    if (m_glyphsTried || !m_valid)
        return m_glyphs.get();
    m_glyphsTried = true;
    std::lock_guard lock(MadeLock());
    Made& made = MadeFonts()[KeyOf(m_font, m_spec)];
    if (made.glyphsTried) {
        m_glyphs = made.glyphs;
        return m_glyphs.get();
    }
    made.glyphsTried = true;
    auto table = std::make_shared<GlyphTable>();
    table->raw = QRawFont::fromFont(m_font);
    if (!table->raw.isValid())
        return nullptr;
    for (int b = 0x20; b < 0x100; ++b) {
        const char byte = char(b);
        const QList<quint32> glyphs = table->raw.glyphIndexesForString(ToQString(std::string_view(&byte, 1)));
        if (glyphs.size() != 1)
            continue;
        table->glyph[size_t(b)] = glyphs[0];
    }
    QList<quint32> all(table->glyph.begin(), table->glyph.end());
    const QList<QPointF> advances = table->raw.advancesForGlyphIndexes(all);
    for (int b = 0; b < 256 && b < advances.size(); ++b)
        table->advance[size_t(b)] = float(advances[b].x());
    const QFontMetrics fm(m_font);
    table->ascent = fm.ascent();
    table->height = fm.height();
    m_glyphs = std::move(table);
    made.glyphs = m_glyphs;
    return m_glyphs.get();
}

const Font& Font::Default()
{
    static const Font font(FontSpec{"MS SANS SERIF", 16, 0, 400, false, false});
    return font;
}

} // namespace ui
