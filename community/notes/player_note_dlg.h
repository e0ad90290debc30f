#pragma once
// The notes editor: one account's notes, one note at a time. The rules live in
// NoteEditorModel; this window shows its state after each command and asks its questions in
// message boxes. It exists at most once; its owner (the hub) frees it once it has closed.
#include <functional>
#include <string>

#include "community/core/note_editor_model.h"
#include "platform/ui/window.h"

class CPlayerNoteList;
class CQZButton;
class CStaticLabel;
namespace ui {
class EditBox;
class MultiLineEdit;
} // namespace ui

class CPlayerNote : public ui::Window {
public:
    enum : uint32_t {
        kAddNote = 1234,
        kRemoveNote = 1235,
        kSave = 1247,
        kClose = 1248,
        kText = 1233,
        kList = 1236,
        kNewName = 1237,
        kName = 1238,
    };

    // onClose: the Close button or the close box; the owner decides (CloseEditor).
    explicit CPlayerNote(std::function<void()> onClose, UtcClock clock = SystemUtcClock());
    ~CPlayerNote() override;

    // Opens the notes file at path and shows the editor, on the player's note when one is
    // given; false when the file can be neither read nor made (the player has been told).
    bool OpenEditor(const std::string& path, const std::string& player);
    // Asks about unsaved changes; true when the editor may close, its file then closed.
    bool CloseEditor();

    NoteEditorModel& Model() { return m_model; }
    CPlayerNoteList& List() { return *m_list; }
    ui::MultiLineEdit& TextEdit() { return *m_text; }
    ui::EditBox& NameEdit() { return *m_name; }
    ui::EditBox& NewNameEdit() { return *m_newName; }
    CQZButton& Button(uint32_t id) const;

protected:
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    bool OnKey(const ui::KeyEvent& event) override;
    bool OnClose() override;

private:
    class NameField;
    void BuildControls();
    // Shows the model's state: fields, caption, list and selection.
    void Refresh();
    void FitListExtent();
    NoteAnswer Ask(const NotePrompt& prompt);

    std::function<void()> m_onClose;
    NoteEditorModel m_model;
    CPlayerNoteList* m_list = nullptr;
    ui::MultiLineEdit* m_text = nullptr;
    ui::EditBox* m_name = nullptr;
    ui::EditBox* m_newName = nullptr;
    CStaticLabel* m_created = nullptr;
    CStaticLabel* m_modified = nullptr;
    CStaticLabel* m_available = nullptr;
    CQZButton* m_save = nullptr;
    CQZButton* m_add = nullptr;
    CQZButton* m_remove = nullptr;
    bool m_refreshing = false;
};
