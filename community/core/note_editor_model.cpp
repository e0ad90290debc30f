/*
 * Holds the state of the notes editor and carries out its commands on the notes file it owns.
 * LoadNote fills the fields and remembers the record's offset, the edit calls change only those
 * fields and set flags, and Save writes them back at that offset. Commands that would drop edits
 * go through AskToSave first, and stop when it returns false. The name list is a sorted copy, so
 * it has to be refreshed after each write or delete, before a selection is looked up in it.
 */
#include "community/core/note_editor_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr const char* kErrorTitle = "Player note error";
constexpr const char* kSaveTitle = "Save Note?";

// The list box keeps its names in order regardless of case.
bool ListOrder(const std::string& a, const std::string& b)
{
    // The characters are taken as unsigned because tolower is undefined for negative values other
    // than EOF, which plain char could give for bytes above 127.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

} // namespace

NoteEditorModel::NoteEditorModel(NoteAsk ask, UtcClock clock) : m_ask(std::move(ask)), m_file(std::move(clock))
{}

bool NoteEditorModel::Open(const std::string& path, const std::string& player)
{
    if (!m_file.Open(path)) {
        m_ask({"Your player notes could not be opened, and no note can be saved.", kErrorTitle, NoteButtons::Ok});
        return false;
    }
    if (m_file.IsReadOnly())
        m_ask({"Your player notes file is damaged. Its notes can be read, but no change to them can be saved.",
               kErrorTitle, NoteButtons::Ok});
    // Clears the fields and flags of a note shown before, so nothing from an earlier file can be
    // saved into this one.
    EnableEditor(false);
    RefreshList();
    if (!player.empty()) {
        LoadNote(player);
    } else if (!m_names.empty()) {
        m_selection = 0;
        LoadNote(m_names[0]);
    }
    return true;
}

void NoteEditorModel::LoadNote(const std::string& name)
{
    PlayerNoteRecord record;
    int64_t offset = 0;
    m_new = !m_file.FindRecord(name, offset, record);
    // A name not found gets a record in memory only, aimed at the end of the records. The file
    // first learns of it when SaveNote writes at that offset.
    if (m_new) {
        record = m_file.AddRecord(name);
        offset = m_file.AppendOffset();
    }
    m_offset = offset;
    m_created = record.created;
    m_modified = record.modified;
    m_name = record.name;
    m_text = record.text;
    m_nameChanged = m_textChanged = false;
    m_enabled = true;
    // A new note is not in the list yet, so its selection is -1 until Save refreshes the list and
    // finds it.
    const auto it = std::find(m_names.begin(), m_names.end(), record.name);
    m_selection = it == m_names.end() ? -1 : int(it - m_names.begin());
}

void NoteEditorModel::SelectionChange(int index)
{
    if (index < 0 || size_t(index) >= m_names.size() || index == m_selection)
        return;
    if (Modified() && !AskToSave("You have made changes to the current note. \nWould you like to save it before you "
                                 "switch to another saved note?"))
        return; // Cancel keeps the edited note: switching anyway would drop the changes kept
    LoadNote(m_names[size_t(index)]);
}

bool NoteEditorModel::AskToSave(const char* text)
{
    // True means the caller may go on. After No the change flags are still set, so the caller has
    // to load another note or clear the editor; a failed save after Yes counts as a refusal.
    switch (m_ask({text, kSaveTitle, NoteButtons::YesNoCancel})) {
    case NoteAnswer::Yes: return Save();
    case NoteAnswer::No: return true;
    default: return false;
    }
}

void NoteEditorModel::TextChanged(std::string text)
{
    if (ReadOnly())
        return;
    // The limit counts bytes of the string, and the cut text is kept as the player's edit.
    if (text.size() > kNoteTextMax) {
        text.resize(kNoteTextMax);
        m_ask(
            {"You are limited to 1024 characters for a player note.  This note has been truncated to 1024 characters.",
             "Text Entry error", NoteButtons::Ok});
    }
    m_text = std::move(text);
    m_textChanged = true;
}

void NoteEditorModel::NameChanged(std::string name)
{
    if (ReadOnly())
        return;
    if (name.size() > kNoteNameMax)
        name.resize(kNoteNameMax);
    m_name = std::move(name);
    m_nameChanged = true;
}

bool NoteEditorModel::SaveNote()
{
    // The creation stamp is carried over from the loaded record, and only the modified stamp is
    // taken from the clock. The editor shows the new stamp only after the write has succeeded.
    PlayerNoteRecord record{m_created, m_file.Stamp(), m_name, m_text};
    if (!m_file.WriteRecord(record, m_offset)) {
        m_ask({"This note could not be saved. Your notes are as they were before.", kErrorTitle, NoteButtons::Ok});
        return false;
    }
    // The file remembers where it wrote, so the next save of a new note replaces that record and
    // does not append a second one.
    m_offset = m_file.CurrentOffset();
    m_modified = record.modified;
    return true;
}

bool NoteEditorModel::Save()
{
    if (ReadOnly())
        return false;
    // Having nothing to write counts as success. A new note is written even if no field was
    // edited.
    if (!m_enabled || !(m_new || Modified()))
        return true;
    if (!SaveNote())
        return false;
    // The flags are cleared only after a successful write, so after a failure the note still
    // counts as changed and the player can try again.
    m_nameChanged = m_textChanged = m_new = false;
    RefreshList();
    const auto it = std::find(m_names.begin(), m_names.end(), m_name);
    m_selection = it == m_names.end() ? -1 : int(it - m_names.begin());
    return true;
}

bool NoteEditorModel::ConfirmClose()
{
    return !Modified() || ReadOnly() ||
           AskToSave("You have made changes to the current note. \nWould you like to save before you exit?");
}

void NoteEditorModel::Escape()
{
    // Clearing the editor would drop unsaved changes: they are asked about first.
    if (m_selection < 0 || !ConfirmClose())
        return;
    m_selection = -1;
    EnableEditor(false);
}

void NoteEditorModel::Remove()
{
    if (m_selection < 0 || ReadOnly())
        return;
    if (m_ask({"Are you sure you want to delete this note permanently?", "Remove Note?", NoteButtons::YesNo}) !=
        NoteAnswer::Yes)
        return;
    const int position = m_selection;
    if (!m_file.DeleteRecord(m_names[size_t(position)])) {
        m_ask({"This note could not be removed. Your notes are as they were before.", kErrorTitle, NoteButtons::Ok});
        return;
    }
    // Unsaved edits belonged to the deleted note, so they go with it.
    m_nameChanged = m_textChanged = false;
    RefreshList();
    if (m_names.empty()) {
        m_selection = -1;
        EnableEditor(false);
        return;
    }
    // The note that moved into the freed place is shown, or the last one. Of A, B and C, deleting
    // B (1) loads C, and deleting C (2) gives min(2, 1) = 1, which is B.
    LoadNote(m_names[std::min(size_t(position), m_names.size() - 1)]);
}

void NoteEditorModel::Add(const std::string& name)
{
    if (ReadOnly())
        return;
    if (name.empty()) {
        m_ask({"You must enter the name of the note you want to add or modify...", kErrorTitle, NoteButtons::Ok});
        return;
    }
    if (!ConfirmClose())
        return;
    // The name is cut before the search, so that it is compared in the length a new record would
    // keep.
    LoadNote(name.substr(0, kNoteNameMax));
    // The flags make Save write at once. A name that is already saved was loaded with its own
    // offset, so its record is rewritten in place with a new modified stamp.
    m_nameChanged = m_textChanged = true;
    m_new = true;
    Save();
}

void NoteEditorModel::RefreshList()
{
    m_names = m_file.ListNames();
    std::stable_sort(m_names.begin(), m_names.end(), ListOrder);
}

void NoteEditorModel::EnableEditor(bool on)
{
    // The selection is left alone here, so callers that close the note set it to -1 themselves.
    if (!on) {
        m_created.clear();
        m_modified.clear();
        m_name.clear();
        m_text.clear();
        m_nameChanged = m_textChanged = m_new = false;
    }
    m_enabled = on;
}

std::string NoteEditorModel::Available() const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d Characters", int(kNoteTextMax) - int(m_text.size()));
    return buf;
}

std::string NoteEditorModel::Caption() const
{
    if (!m_enabled)
        return "Player Note";
    std::string caption = "Player Note - " + m_name;
    if (m_new)
        caption += " (New Note)";
    else if (Modified())
        caption += " (Modified)";
    return caption;
}

std::string NoteEditorModel::NoteText(const std::string& name) const
{
    int64_t offset = 0;
    PlayerNoteRecord record;
    // The text comes from the file's records, so edits not yet saved do not show.
    return m_file.FindRecord(name, offset, record) ? record.text : std::string();
}
