/*
 * Lays out the notes window and keeps its controls in step with a NoteEditorModel. Clicks and
 * edits go to the model first, then Refresh copies the model's state back into the controls, with
 * m_refreshing keeping those writes from being taken for edits. The model's questions come back
 * through Ask as message boxes, which run their own event loop; the window can be destroyed
 * meanwhile, so the code that runs model commands checks a QPointer before touching members again.
 * Closing is left to the owner, which is told through m_onClose and calls CloseEditor.
 */
#include "community/notes/player_note_dlg.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

#include "community/community_look.h"
#include "community/notes/note_list.h"
#include "gfx/sheet_table.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/text_codec.h"
#include "shell/skin_look.h"

namespace {

constexpr LabelColours kNoteColours{kSkinPnHeader, kSkinPnStatic, kSkinPnDynamic, kSkinPnShadow};

// The editor's face: properties and the note on the left, the saved notes and a new note's
// name on the right; Save and Close centred under the note, the others under their column.
constexpr int kLeft = 24, kValueX = 116, kRight = 470, kRightWidth = 206;
constexpr ui::Point kSaveAt{124, 378}, kCloseAt{240, 378}, kRemoveAt{521, 283}, kAddAt{521, 378};

// A value not listed gets the plain Ok box.
ui::Buttons ToButtons(NoteButtons buttons)
{
    switch (buttons) {
    case NoteButtons::YesNo: return ui::Buttons::YesNo;
    case NoteButtons::YesNoCancel: return ui::Buttons::YesNoCancel;
    default: return ui::Buttons::Ok;
    }
}

// Anything but Yes, No and Ok counts as Cancel.
NoteAnswer ToNoteAnswer(ui::Answer answer)
{
    switch (answer) {
    case ui::Answer::Yes: return NoteAnswer::Yes;
    case ui::Answer::No: return NoteAnswer::No;
    case ui::Answer::Ok: return NoteAnswer::Ok;
    default: return NoteAnswer::Cancel;
    }
}

} // namespace

// A one-line edit that takes only what a note's name can store: at most 32 characters, each
// one the notes file's code page holds.
class CPlayerNote::NameField : public ui::EditBox {
public:
    // The base is built without an id, so the field keeps its own to report changes under.
    NameField(CPlayerNote* parent, uint32_t id) : ui::EditBox(parent), m_owner(parent), m_id(id)
    {
        Line()->setMaxLength(int(kNoteNameMax));
    }

protected:
    std::string FilterText(std::string_view text) override { return std::string(text.substr(0, kNoteNameMax)); }
    void OnUpdate() override
    {
        const QString typed = Line()->text();
        QString kept;
        for (QChar c : typed) {
            if (ui::InCp1252(c))
                kept += c;
        }
        if (kept != typed) {
            // Setting the text sends the cursor to the end, so it is put back, less the characters
            // dropped. With an unstorable one typed between a and b the cursor stands at 2, the
            // text shrinks from 3 to 2, and 2 - 1 = 1 puts it after a again.
            const int cursor = Line()->cursorPosition() - int(typed.size() - kept.size());
            Line()->setText(kept);
            Line()->setCursorPosition(std::max(0, cursor));
        }
        m_owner->Notify(m_id, ui::kNotifyEditChange);
    }

private:
    CPlayerNote* m_owner;
    uint32_t m_id;
};

CPlayerNote::CPlayerNote(std::function<void()> onClose, UtcClock clock)
    : ui::Window(nullptr, ui::WindowKind::Dialog), m_onClose(std::move(onClose)),
      m_model([this](const NotePrompt& prompt) { return Ask(prompt); }, std::move(clock))
{
    SetTitle("Player Note");
    SetKeyPreview(true);
    BuildControls();
}

CPlayerNote::~CPlayerNote() = default;

void CPlayerNote::BuildControls()
{
    // Without the skin's picture a fixed size still holds the layout: the right column ends at 470
    // + 206 = 676, inside 698.
    if (!SetSkinBackground(this, SkinFrame(kSheetBackgrounds, 2)))
        SetClientSize({698, 418});
    const auto label = [this](std::string_view text, int x, int y, int w, LabelRole role) {
        return MakeSkinLabel(this, text, ui::Rect::FromXywh(x, y, w, 20), role, kNoteColours);
    };
    label("Properties", kLeft, 16, 200, LabelRole::Header);
    label("Created :", kLeft, 44, 90, LabelRole::Caption);
    m_created = label("", kValueX, 44, 320, LabelRole::Value);
    label("Modified:", kLeft, 66, 90, LabelRole::Caption);
    m_modified = label("", kValueX, 66, 320, LabelRole::Value);
    label("Available :", kLeft, 88, 90, LabelRole::Caption);
    m_available = label("", kValueX, 88, 320, LabelRole::Value);
    label("Note:", kLeft, 114, 90, LabelRole::Caption);
    m_name = new NameField(this, kName);
    m_name->MoveTo(ui::Rect::FromXywh(kValueX, 111, 300, 24));

    label("Notes", kLeft, 146, 200, LabelRole::Header);
    // No limit here: the model cuts an overlong text and says so.
    m_text = new ui::MultiLineEdit(this, kText, 0);
    m_text->MoveTo(ui::Rect::FromXywh(kLeft, 170, 420, 196));

    label("Saved Notes", kRight, 16, kRightWidth, LabelRole::Header);
    // The tip's text is looked up in the model by name at hover time, so the list needs only the
    // names.
    m_list = new CPlayerNoteList(this, kList, [this](const std::string& name) { return m_model.NoteText(name); });
    m_list->MoveTo(ui::Rect::FromXywh(kRight, 40, kRightWidth, 232));

    label("Create a custom note", kRight, 316, kRightWidth, LabelRole::Header);
    m_newName = new NameField(this, kNewName);
    m_newName->MoveTo(ui::Rect::FromXywh(kRight, 342, kRightWidth, 24));

    for (QWidget* field : {static_cast<QWidget*>(m_name->Line()), static_cast<QWidget*>(m_newName->Line()),
                           static_cast<QWidget*>(m_text->Edit()), static_cast<QWidget*>(m_list->List())})
        StyleSkinField(field);

    m_save = MakeSkinButton(this, kSave, 0x71, kSaveAt, "Save current note");
    MakeSkinButton(this, kClose, 0x6D, kCloseAt, "Close player notes editor");
    m_remove = MakeSkinButton(this, kRemoveNote, 0x6F, kRemoveAt, "Remove the selected note");
    m_add = MakeSkinButton(this, kAddNote, 0x6B, kAddAt, "Add a new note");
}

// Close's button is not stored, so any id but kSave and kRemoveNote gives the Add button.
CQZButton& CPlayerNote::Button(uint32_t id) const
{
    return id == kSave ? *m_save : id == kRemoveNote ? *m_remove : *m_add;
}

bool CPlayerNote::OpenEditor(const std::string& path, const std::string& player)
{
    QPointer<CPlayerNote> self(this);
    const bool opened = m_model.Open(path, player);
    if (!self)
        return false;
    // The window is shown even when opening failed; the owner then hides it and frees it later.
    Refresh();
    Show();
    BringToFront();
    return opened;
}

bool CPlayerNote::CloseEditor()
{
    QPointer<CPlayerNote> self(this);
    const bool close = m_model.ConfirmClose();
    if (!self)
        return false;
    // Done before the answer is looked at, since confirming may have saved and changed the model's
    // state.
    Refresh();
    if (!close)
        return false;
    // The file is closed only once the editor may go; a kept editor goes on using it. The object
    // itself survives this call, and the owner frees it.
    m_model.File().Close();
    Show(false);
    return true;
}

void CPlayerNote::OnCommand(uint32_t id)
{
    QPointer<CPlayerNote> self(this);
    switch (id) {
    case kSave: m_model.Save(); break;
    case kRemoveNote: m_model.Remove(); break;
    case kAddNote: m_model.Add(m_newName->Text()); break;
    case kClose:
        if (m_onClose)
            m_onClose();
        return;
    default: return;
    }
    if (self)
        Refresh();
}

void CPlayerNote::OnNotify(uint32_t id, uint32_t code)
{
    // Refresh sets these same controls; its writes would otherwise come back as the player's edits
    // and re-enter the model.
    if (m_refreshing)
        return;
    // Changes in the new note's name field end in the last branch: OnCommand reads that text when
    // Add is pressed.
    QPointer<CPlayerNote> self(this);
    if (id == kList && code == ui::kNotifySelChange)
        m_model.SelectionChange(m_list->CurSel());
    else if (id == kText && code == ui::kNotifyEditChange)
        m_model.TextChanged(m_text->Text());
    else if (id == kName && code == ui::kNotifyEditChange)
        m_model.NameChanged(m_name->Text());
    else
        return;
    if (self)
        Refresh();
}

bool CPlayerNote::OnKey(const ui::KeyEvent& event)
{
    if (!event.down)
        return false;
    if (event.key == ui::kKeyEscape) {
        QPointer<CPlayerNote> self(this);
        m_model.Escape();
        if (self)
            Refresh();
        return true;
    }
    // Enter does nothing, but a new line in the note's text.
    return event.key == ui::kKeyReturn && !m_text->Edit()->hasFocus();
}

bool CPlayerNote::OnClose()
{
    if (m_onClose)
        m_onClose();
    return false; // the owner hides and frees the editor once it may close
}

void CPlayerNote::Refresh()
{
    m_refreshing = true;
    SetTitle(m_model.Caption());
    m_created->SetLabelText(m_model.Created());
    m_modified->SetLabelText(m_model.ModifiedStamp());
    m_available->SetLabelText(m_model.Enabled() ? m_model.Available() : std::string());
    m_name->SetText(m_model.Name());
    // Refresh follows every edit, and setting equal text again would lose the cursor and the undo
    // history, so it is written only on a difference.
    if (m_text->Text() != m_model.Text())
        m_text->SetText(m_model.Text());
    m_name->setEnabled(m_model.Enabled());
    m_text->Enable(m_model.Enabled());
    // A file that cannot be written: the notes read, and nothing offers a change.
    const bool writable = !m_model.ReadOnly();
    m_name->Line()->setReadOnly(!writable);
    m_text->Edit()->setReadOnly(!writable);
    // Tied to writability alone, so a new name can be typed while the name and text fields are
    // disabled.
    m_newName->setEnabled(writable);
    for (CQZButton* button : {m_save, m_add, m_remove})
        button->setEnabled(writable);

    const std::vector<std::string>& names = m_model.Names();
    // Compares the count, then the names in order, so a rename or a new order with an equal count
    // still rebuilds the list. An unchanged list is left alone and keeps its scroll position.
    bool same = m_list->Count() == int(names.size());
    for (int i = 0; same && i < m_list->Count(); ++i)
        same = m_list->ItemText(i) == names[size_t(i)];
    if (!same) {
        m_list->setUpdatesEnabled(false);
        m_list->ResetContent();
        for (const std::string& name : names)
            m_list->AddString(name);
        FitListExtent();
        m_list->setUpdatesEnabled(true);
    }
    // Comes after any refill, since clearing the list drops its selection.
    m_list->SetCurSel(m_model.Selection());
    m_refreshing = false;
}

void CPlayerNote::FitListExtent()
{
    // As far as the widest name, and only when one is wider than the list: a fixed extent of
    // 355 showed a scroll bar under short names that scrolled across nothing.
    const QFontMetrics metrics(m_list->List()->font());
    int widest = 0;
    for (int i = 0; i < m_list->Count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(ui::ToQString(m_list->ItemText(i))));
    // Two average characters are left as a margin. At 6 pixels each and a viewport of 204, a
    // widest name of 190 needs 202 and gets extent 0; one of 195 needs 207 and gets 207.
    const int needed = widest + 2 * metrics.averageCharWidth();
    m_list->SetHorizontalExtent(needed > m_list->List()->viewport()->width() ? needed : 0);
}

NoteAnswer CPlayerNote::Ask(const NotePrompt& prompt)
{
    // An Ok-only prompt is a notice, any other a question.
    const ui::Icon icon = prompt.buttons == NoteButtons::Ok ? ui::Icon::Exclamation : ui::Icon::Question;
    return ToNoteAnswer(ui::MessageBox(this, prompt.text, prompt.title, ToButtons(prompt.buttons), icon));
}
