#pragma once
// A font described the way the system's code describes one: face, height (positive: the
// cell height, ascent plus descent; negative: the character height), width, weight 100-900,
// italic and underline. The skin's faces map onto fonts every Linux desktop has.
#include <QFont>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

struct FontSpec {
    std::string face;
    int32_t height = 0;
    int32_t width = 0; // kept for callers that copy specs; glyph width follows the height
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
};

// The glyph and advance of every cp1252 byte in one font: one-line texts (amounts, names)
// are measured and drawn from it without shaping, which a redrawn table does many times a
// second. A byte without a glyph has glyph 0, and such texts take the full text layout.
struct GlyphTable {
    QRawFont raw;
    std::array<quint32, 256> glyph{};
    std::array<float, 256> advance{};
    int32_t ascent = 0;
    int32_t height = 0;
};

class Font {
public:
    Font() = default;
    explicit Font(const FontSpec& spec) { Create(spec); }

    // False (and no font) for a height beyond any sensible size.
    bool Create(const FontSpec& spec);
    void Destroy();
    bool IsValid() const { return m_valid; }

    const FontSpec& Spec() const { return m_spec; }
    const QFont& QtFont() const { return m_font; }

    // Built at the first use; null when the font has no usable raw form.
    const GlyphTable* Glyphs() const;

    // The family that a face name of the skin draws with.
    static QString FamilyFor(std::string_view face);
    // The default font of a device context that has none selected.
    static const Font& Default();

private:
    FontSpec m_spec;
    QFont m_font;
    bool m_valid = false;
    mutable std::shared_ptr<const GlyphTable> m_glyphs;
    mutable bool m_glyphsTried = false;
};

} // namespace ui
