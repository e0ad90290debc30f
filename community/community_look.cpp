/*
 * Makes labels and buttons in the skin's look and restricts edits to Windows-1252 text. Fonts,
 * colours and button faces come from the shared gfx tables, so callers pass only roles, colour ids
 * and frame numbers.
 */
#include "community/community_look.h"

#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include "gfx/main_images.h"
#include "gfx/shared_fonts.h"
#include "gfx/sheet_table.h"
#include "gfx/skin_colors.h"
#include "gfx/skin_style.h"
#include "platform/ui/text_codec.h"

CStaticLabel* MakeSkinLabel(ui::Window* parent, std::string_view text, const ui::Rect& rect, LabelRole role,
                            const LabelColours& colours)
{
    auto* label = new CStaticLabel(parent);
    const bool header = role == LabelRole::Header;
    // The role picks the shared font: 4 for a header, 1 for a caption and 11 for a value. The
    // colour follows the same three-way choice.
    label->SetFont(SharedFonts::Get(header ? 4 : role == LabelRole::Caption ? 1 : 11));
    label->SetTextColor(SkinColors::Get(header                       ? colours.header
                                        : role == LabelRole::Caption ? colours.caption
                                                                     : colours.value));
    label->SetShrinkToFit(true);
    label->CreateLabel(parent, text, rect, 0, true, header, SkinColors::Get(colours.shadow));
    return label;
}

CQZButton* MakeSkinButton(ui::Window* parent, uint32_t id, int frame, ui::Point at, std::string_view tip)
{
    auto* button = new CQZButton();
    // The two faces are neighbours on the button sheet: frame 0x67 uses 0x67 and 0x68.
    button->Create(GfxMainImages(), MakeImageId(kSheetButtons, frame), MakeImageId(kSheetButtons, frame + 1), at,
                   parent);
    button->SetControlId(id);
    button->SetToolTip(tip, true);
    button->Show();
    return button;
}

namespace {

class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    // There is no intermediate state: one character outside the code page makes the whole text
    // invalid, so a paste containing one is refused entirely. Empty text is acceptable.
    State validate(QString& text, int&) const override
    {
        for (const QChar c : text)
            if (!ui::InCp1252(c))
                return Invalid;
        return Acceptable;
    }
};

} // namespace

void LimitToCp1252(QLineEdit* edit, int maxChars)
{
    edit->setMaxLength(maxChars);
    // The edit is the validator's parent and so frees it; setValidator itself takes no ownership.
    edit->setValidator(new Cp1252Validator(edit));
}
