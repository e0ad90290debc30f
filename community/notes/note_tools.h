#pragma once
// The player's notes on other players: the seats' look-ups and the one notes editor.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "shared/utc_stamp.h"
#include "shell/community_tools.h"

class CPlayerNote;
class NoteLookup;

class NoteTools final : public CommunityNotes {
public:
    explicit NoteTools(UtcClock clock);
    ~NoteTools() override;
    NoteTools(const NoteTools&) = delete;
    NoteTools& operator=(const NoteTools&) = delete;

    bool GetPlayerNote(const TString& account, const TString& player, PlayerNoteRecord& note) override;
    void MarkSeatMenuChoice() override { m_seatMenuChoice = true; }
    void OpenPlayerNote(const TString& account, const TString& player) override;
    void ClosePlayerNote() override;
    CPlayerNote* Editor() { return m_editor.get(); }

private:
    // Frees editors that have closed, once no modal loop runs (called by a zero timer).
    void DestroyClosedEditors();

    UtcClock m_clock;
    QObject m_context; // what the deferred frees run under; they die with the tools
    std::unique_ptr<CPlayerNote> m_editor;
    // A seat's player menu was opened since the editor last opened (taken by the next opening).
    bool m_seatMenuChoice = false;
    std::vector<std::unique_ptr<CPlayerNote>> m_closedEditors;
    std::string m_notesAccount; // whose notes path m_notesPath is
    std::string m_notesPath;
    std::unique_ptr<NoteLookup> m_lookup;
};
