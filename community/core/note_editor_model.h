#pragma once
// What the notes editor shows and what each of its commands does, apart from the window.
// Questions go to the ask callback; the window shows the answer's state (fields, caption,
// list, selection) after each call. A note is written only when saved: a new note that is
// abandoned leaves the file as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "community/core/note_file.h"

enum class NoteButtons { Ok, YesNo, YesNoCancel };
enum class NoteAnswer { Ok, Yes, No, Cancel };

struct NotePrompt {
    std::string text;
    std::string title;
    NoteButtons buttons = NoteButtons::Ok;
};

using NoteAsk = std::function<NoteAnswer(const NotePrompt&)>;

class NoteEditorModel {
public:
    NoteEditorModel(NoteAsk ask, UtcClock clock = SystemUtcClock());

    // Opens the account's file and fills the list. With a player (chosen from a seat) that
    // player's note is loaded, found or new; otherwise the first saved note. A file that can
    // only be read is said once.
    bool Open(const std::string& path, const std::string& player);

    void SelectionChange(int index);
    void TextChanged(std::string text);
    void NameChanged(std::string name);
    bool Save();
    // Asks about unsaved changes: true when the editor may close (a failed save refuses).
    bool ConfirmClose();
    void Escape();
    void Remove();
    void Add(const std::string& name);

    // A damaged file: its notes show, but Save, Add and Remove are off and nothing is asked
    // about changes (the player was told once, at opening).
    bool ReadOnly() const { return m_file.IsOpen() && m_file.IsReadOnly(); }

    const std::vector<std::string>& Names() const { return m_names; }
    int Selection() const { return m_selection; }
    bool Enabled() const { return m_enabled; }
    bool Modified() const { return m_nameChanged || m_textChanged; }
    const std::string& Created() const { return m_created; }
    const std::string& ModifiedStamp() const { return m_modified; }
    const std::string& Name() const { return m_name; }
    const std::string& Text() const { return m_text; }
    std::string Available() const; // "%d Characters"
    std::string Caption() const;
    // The text of the saved note of that name, empty when there is none (the list's tooltip).
    std::string NoteText(const std::string& name) const;
    CPlayerNoteFile& File() { return m_file; }

private:
    void LoadNote(const std::string& name);
    bool SaveNote();
    void RefreshList();
    void EnableEditor(bool on);
    bool AskToSave(const char* text);

    NoteAsk m_ask;
    CPlayerNoteFile m_file;
    std::vector<std::string> m_names;
    int m_selection = -1;
    bool m_enabled = false;
    bool m_new = false;
    bool m_nameChanged = false;
    bool m_textChanged = false;
    int64_t m_offset = kNoteHeaderSize;
    std::string m_created, m_modified, m_name, m_text;
};
