#include "community/notes/note_tools.h"

#include <QThread>
#include <QTimer>
#include <utility>

#include "community/community_paths.h"
#include "community/core/note_lookup.h"
#include "community/notes/player_note_dlg.h"
#include "platform/ui/message_box.h"

NoteTools::NoteTools(UtcClock clock) : m_clock(std::move(clock))
{}

NoteTools::~NoteTools()
{
    // An editor still open keeps its unsaved text only as far as the player saved it: nobody
    // is asked at exit.
    m_editor.reset();
    m_closedEditors.clear();
}

bool NoteTools::GetPlayerNote(const TString& account, const TString& player, PlayerNoteRecord& note)
{
    const std::string name = ToStd(player);
    if (name.empty())
        return false;
    const std::string who = ToStd(account);
    if (who != m_notesAccount || m_notesPath.empty()) {
        m_notesPath.clear();
        m_lookup.reset();
        if (!PlayerNotesPath(account, m_notesPath))
            return false;
        m_notesAccount = who;
    }
    // The open editor holds the file as it last wrote it.
    if (m_editor && m_editor->Model().File().IsOpen() && m_editor->Model().File().Path() == m_notesPath) {
        int64_t offset = 0;
        return m_editor->Model().File().FindRecord(name, offset, note);
    }
    if (!m_lookup)
        m_lookup = std::make_unique<NoteLookup>(m_notesPath);
    return m_lookup->Find(name, note);
}

void NoteTools::OpenPlayerNote(const TString& account, const TString& player)
{
    if (account.empty()) {
        ui::MessageBox(nullptr, "You must be logged in to edit player notes", "Player note error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    // The choice of a seat's menu belongs to this opening, whatever becomes of it.
    const bool fromSeat = std::exchange(m_seatMenuChoice, false);
    ClosePlayerNote();
    if (m_editor) {
        // The player kept the open note (Cancel, or a save that failed).
        m_editor->BringToFront();
        return;
    }
    std::string path;
    if (!PlayerNotesPath(account, path)) {
        ui::MessageBox(nullptr, "Failed to write out application data", "Write Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    m_editor = std::make_unique<CPlayerNote>([this] { ClosePlayerNote(); }, m_clock);
    if (m_lookup)
        m_lookup->Invalidate();
    if (!m_editor->OpenEditor(path, fromSeat ? ToStd(player) : std::string())) {
        m_editor->Show(false);
        m_closedEditors.push_back(std::move(m_editor));
        QTimer::singleShot(0, &m_context, [this] { DestroyClosedEditors(); });
    }
}

void NoteTools::ClosePlayerNote()
{
    if (!m_editor || !m_editor->CloseEditor())
        return;
    // The editor may be the caller (its Close button) or sit under a box: it is freed later.
    m_closedEditors.push_back(std::move(m_editor));
    if (m_lookup)
        m_lookup->Invalidate();
    QTimer::singleShot(0, &m_context, [this] { DestroyClosedEditors(); });
}

void NoteTools::DestroyClosedEditors()
{
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(50, &m_context, [this] { DestroyClosedEditors(); });
        return;
    }
    m_closedEditors.clear();
}
