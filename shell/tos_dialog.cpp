/*
 * Shows the agreement text in a read-only field and turns the player's choice into a modal result.
 * Prepare has to succeed before the modal loop starts, since it fills the field; both Run and
 * RunTermsOfService keep that order. They differ in the result: Run reduces it to agree or
 * disagree, while RunTermsOfService passes on what the loop returned and can also report that the
 * dialog is gone.
 */
#include "shell/tos_dialog.h"

#include <QPlainTextEdit>

#include "platform/sys/file_io.h"
#include "platform/sys/folders.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/text_codec.h"
#include "shell/brand_texts.h"
#include "shell/skin_look.h"

namespace {

// Has to contain the fixed positions set in the constructor: the text field ends at x 303 and the
// buttons at y 346.
constexpr ui::Size kDialogSize{316, 356};

void Place(QWidget* w, int32_t x, int32_t y, int32_t width, int32_t height)
{
    w->setGeometry(x, y, width, height);
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or it would match at every position and
    // the loop would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

CTosDlg::CTosDlg(ui::Window* parent) : ui::Window(parent, ui::WindowKind::Dialog), m_owner(parent)
{
    SetTitle("Terms of Service Agreement");
    // The sign-up's backdrop: the terms come up over that dialog and look as it does.
    if (!SetSkinBackground(this, SkinPicture("ImageFiles\\bg_LOGN-RGST.jpg")))
        SetClientSize(kDialogSize);

    m_edit = new QPlainTextEdit(this);
    m_edit->setReadOnly(true);
    // A warm white rather than pure white: the field sits on the skin's dark backdrop.
    m_edit->setStyleSheet("QPlainTextEdit { background: #FFF8EC; color: #1E0A0C; border: 1px solid #D6AC54; }");
    Place(m_edit, 10, 70, 293, 230);

    m_disagree = new ui::PushButton(this, kDisagree, "Disagree");
    m_agree = new ui::PushButton(this, kAgree, "Agree");
    StyleSkinButton(m_disagree->QtButton());
    StyleSkinButton(m_agree->QtButton());
    Place(m_disagree, 26, 322, 124, 24);
    Place(m_agree, 166, 322, 124, 24);
}

void CTosDlg::OnCommand(uint32_t id)
{
    if (id == kDisagree || id == kAgree)
        EndModal(int(id));
}

ui::PushButton* CTosDlg::Button(int id) const
{
    return id == kDisagree ? m_disagree : id == kAgree ? m_agree : nullptr;
}

std::string CTosDlg::FillBrandName(std::string text, std::string_view name)
{
    ReplaceAll(text, "#name#", name);
    ReplaceAll(text, "#company#", name);
    return text;
}

bool CTosDlg::LoadAgreement()
{
    std::string text;
    if (platform::ReadFile(platform::ResolveDataPath(platform::ProgramFolder(), kAgreementFile), text) != 0)
        return false;
    const TString& brand = Brand().productName;
    text = FillBrandName(std::move(text), std::string_view(brand.c_str(), brand.length()));
    // The file may have Windows line ends; each pair becomes the single newline used for the text
    // field.
    ReplaceAll(text, "\r\n", "\n");
    m_edit->setPlainText(ui::ToQString(text));
    return true;
}

bool CTosDlg::Prepare()
{
    if (!LoadAgreement()) {
        // The owner may go, and this dialog with it, while the box is open: touch nothing after.
        ui::MessageBox(m_owner, "Agreement file corrupt or missing\nPlease download latest software.", "Error");
        return false;
    }
    m_edit->moveCursor(QTextCursor::Start);
    return true;
}

int CTosDlg::Run()
{
    // A broken install must not lock new players out: the cancel command's result goes on.
    if (!Prepare())
        return kMissingFileResult;
    // Any result other than kAgree, including one set from outside, counts as a refusal here.
    return RunModal() == kAgree ? kAgree : kDisagree;
}

bool CTosDlg::OnClose()
{
    EndModal(kDisagree);
    return true;
}

bool CTosDlg::OnKey(const ui::KeyEvent& event)
{
    // Only the key press ends the dialog; the release of Escape is left unhandled.
    if (event.down && event.key == ui::kKeyEscape) {
        EndModal(kDisagree);
        return true;
    }
    return false;
}

std::optional<int> RunTermsOfService(ui::Window* parent, QPointer<CTosDlg>* open)
{
    ui::ModalDialog<CTosDlg> dialog(parent);
    // The error box runs its own event loop, in which the parent may take the dialog down, so the
    // holder is tested again before a result is given.
    if (!dialog->Prepare())
        return dialog ? std::optional<int>(CTosDlg::kMissingFileResult) : std::nullopt;
    // Handed out only once the text is loaded, so a caller gets no pointer when the file is
    // missing. QPointer turns null by itself when the dialog is destroyed.
    if (open)
        *open = dialog.Get();
    return dialog.Run();
}
