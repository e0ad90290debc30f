#pragma once
// A font described the way the system's code describes one: face, height (positive: the
// cell height, ascent plus descent; negative: the character height), width, weight 100-900,
// italic and underline. The skin's faces map onto fonts every Linux desktop has.
#include <QFont>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

struct FontSpec {
  std::string face;
  int32_t height = 0;
  int32_t width = 0;  // kept for callers that copy specs; glyph width follows the height
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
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

  // The family that a face name of the skin draws with.
  static QString FamilyFor(std::string_view face);
  // The default font of a device context that has none selected.
  static const Font& Default();

 private:
  FontSpec m_spec;
  QFont m_font;
  bool m_valid = false;
};

} // namespace ui
