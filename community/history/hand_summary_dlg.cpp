/*
 * Shows the text of a hand summary in a small read-only window over its table. PlaceBesideTable is
 * the way in: it looks for the table's existing summary with Of, creates one if there is none,
 * shows it, places it and replaces its text. The Close button hides the window, so the next call
 * finds it again among the table's children.
 */
#include "community/history/hand_summary_dlg.h"

#include <QTextEdit>

#include "gfx/main_images.h"
#include "gfx/qz_button.h"
#include "gfx/sheet_table.h"
#include "platform/ui/font.h"
#include "platform/ui/text_codec.h"
#include "shell/char_formats.h"
#include "shell/skin_look.h"

namespace {

constexpr ui::Size kSize{314, 355};
// The main frame's fixed-width format, which lines the summary's columns up.
constexpr int kSummaryFormat = 5;

} // namespace

CHandSummaryDlg::CHandSummaryDlg(ui::Window* table) : ui::Window(table, ui::WindowKind::Dialog)
{
    SetTitle("Previous hand summary");
    if (!SetSkinBackground(this, SkinFrame(kSheetWaiting, 0)))
        SetClientSize(kSize);

    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("summary"));
    m_edit->setReadOnly(true);
    m_edit->setAcceptRichText(false);
    m_edit->setGeometry(12, 12, 291, 286);
    const ChatCharFormat& format = GetChatCharFormat(kSummaryFormat);
    // The format may lack a face or a size: a null face becomes an empty name and a size of 0 or
    // less becomes 10 points.
    QFont font(ui::Font::FamilyFor(format.face ? format.face : ""));
    font.setPointSize(format.points > 0 ? format.points : 10);
    font.setStyleHint(format.fixedPitch ? QFont::TypeWriter : QFont::AnyStyle);
    font.setBold(format.bold);
    font.setItalic(format.italic);
    m_edit->setFont(font);
    m_edit->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: %1; }")
                              .arg(QColor::fromRgb(ui::ToArgb(format.color)).name()));

    m_close = std::make_unique<CQZButton>();
    m_close->Create(GfxMainImages(), MakeImageId(kSheetButtons, 0xA8), MakeImageId(kSheetButtons, 0xA9),
                    ui::Point{94, 322}, this);
    m_close->SetControlId(kClose);
    m_close->Show();
}

// Defined here because the header knows CQZButton by name alone, and the unique_ptr needs the full
// type to delete it.
CHandSummaryDlg::~CHandSummaryDlg() = default;

CHandSummaryDlg* CHandSummaryDlg::Of(ui::Window* table)
{
    // By its C++ type: the class has no meta-object of its own, so a Qt cast would take any
    // other window of the table for it.
    if (table)
        for (QObject* child : table->children())
            if (auto* summary = dynamic_cast<CHandSummaryDlg*>(child))
                return summary;
    return nullptr;
}

CHandSummaryDlg* CHandSummaryDlg::PlaceBesideTable(std::string_view text, ui::Window* table)
{
    if (!table)
        return nullptr;
    CHandSummaryDlg* summary = Of(table);
    if (!summary)
        summary = new CHandSummaryDlg(table);
    // Brings back a summary the player has closed; one still on screen is not shown again.
    if (!summary->IsShown())
        summary->Show();
    const QRect over = table->frameGeometry();
    // Worked out anew on each call, so a summary the player has moved returns to the table. For a
    // table at x 100 that is 800 wide and a summary 314 wide, x is 100 + 486 / 2 = 343.
    summary->move(over.x() + (over.width() - summary->frameGeometry().width()) / 2, over.y());
    // Server text: shown as it stands, never as markup.
    summary->m_edit->setPlainText(ui::ToQString(text));
    return summary;
}

void CHandSummaryDlg::OnCommand(uint32_t id)
{
    if (id == kClose)
        Show(false);
}
