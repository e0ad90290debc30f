#include "community/community_hub.h"

#include <QThread>

#include "community/community_paths.h"
#include "community/notes/player_note_dlg.h"
#include "community/stats/player_stats_dlg.h"
#include "lobby/core/game_names.h"
#include "platform/ui/message_box.h"
#include "shell/main_frame.h"

namespace {

bool TakeFrameSeatMenuChoice()
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->TakeSeatMenuChoice();
}

} // namespace

CommunityHub::CommunityHub() : CommunityHub(Options{})
{}

CommunityHub::CommunityHub(Options options)
    : m_options(std::move(options)), m_stats(std::make_unique<CGameStatsFile>(m_options.clock))
{
    if (!m_options.takeSeatMenuChoice)
        m_options.takeSeatMenuChoice = TakeFrameSeatMenuChoice;
    m_statsSaveTimer.setSingleShot(true);
    QObject::connect(&m_statsSaveTimer, &QTimer::timeout, &m_context, [this] { m_stats->Save(); });
}

CommunityHub::~CommunityHub()
{
    // The frame's teardown order: the notes editor, the statistics window, the statistics
    // (saved once more), then the hand history. An editor still open keeps its unsaved text
    // only as far as the player saved it: nobody is asked at exit.
    m_noteEditor.reset();
    m_closedEditors.clear();
    m_statsDialog.reset();
    m_statsSaveTimer.stop();
    m_stats->Save();
    m_stats.reset();
}

// ---- Player notes ----

bool CommunityHub::GetPlayerNote(const TString& account, const TString& player, PlayerNoteRecord& note)
{
    const std::string name = ToStd(player);
    if (name.empty())
        return false;
    const std::string who = ToStd(account);
    if (who != m_notesAccount || m_notesPath.empty()) {
        m_notesPath.clear();
        m_noteLookup.reset();
        if (!PlayerNotesPath(account, m_notesPath))
            return false;
        m_notesAccount = who;
    }
    // The open editor holds the file as it last wrote it.
    if (m_noteEditor && m_noteEditor->Model().File().IsOpen() && m_noteEditor->Model().File().Path() == m_notesPath) {
        int64_t offset = 0;
        return m_noteEditor->Model().File().FindRecord(name, offset, note);
    }
    if (!m_noteLookup)
        m_noteLookup = std::make_unique<NoteLookup>(m_notesPath);
    return m_noteLookup->Find(name, note);
}

void CommunityHub::OpenPlayerNote(const TString& account, const TString& player)
{
    if (account.empty()) {
        ui::MessageBox(nullptr, "You must be logged in to edit player notes", "Player note error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    // The choice of a seat's menu belongs to this opening, whatever becomes of it.
    const bool fromSeat = m_options.takeSeatMenuChoice();
    ClosePlayerNote();
    if (m_noteEditor) {
        // The player kept the open note (Cancel, or a save that failed).
        m_noteEditor->BringToFront();
        return;
    }
    std::string path;
    if (!PlayerNotesPath(account, path)) {
        ui::MessageBox(nullptr, "Failed to write out application data", "Write Error", ui::Buttons::Ok,
                       ui::Icon::Exclamation);
        return;
    }
    m_noteEditor = std::make_unique<CPlayerNote>([this] { ClosePlayerNote(); }, m_options.clock);
    if (m_noteLookup)
        m_noteLookup->Invalidate();
    if (!m_noteEditor->OpenEditor(path, fromSeat ? ToStd(player) : std::string())) {
        m_noteEditor->Show(false);
        m_closedEditors.push_back(std::move(m_noteEditor));
        QTimer::singleShot(0, &m_context, [this] { DestroyClosedEditors(); });
    }
}

void CommunityHub::ClosePlayerNote()
{
    if (!m_noteEditor || !m_noteEditor->CloseEditor())
        return;
    // The editor may be the caller (its Close button) or sit under a box: it is freed later.
    m_closedEditors.push_back(std::move(m_noteEditor));
    if (m_noteLookup)
        m_noteLookup->Invalidate();
    QTimer::singleShot(0, &m_context, [this] { DestroyClosedEditors(); });
}

void CommunityHub::DestroyClosedEditors()
{
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(50, &m_context, [this] { DestroyClosedEditors(); });
        return;
    }
    m_closedEditors.clear();
}

// ---- Player statistics ----

void CommunityHub::LoadGameStats(const TString& screenName)
{
    std::string path;
    if (PlayerStatsPath(screenName, path))
        m_stats->Load(ToStd(screenName), path);
}

CPlayerStatsDlg& CommunityHub::StatsDialog()
{
    if (!m_statsDialog) {
        const GameSwitches switches = CurrentGameSwitches();
        m_statsDialog = std::make_unique<CPlayerStatsDlg>(*m_stats, switches.badugi, switches.sevenCard);
    }
    return *m_statsDialog;
}

void CommunityHub::RestoreStatsSelections()
{
    StatsDialog().RestoreSelections();
}

void CommunityHub::ShowStatsForGame(const std::string& code)
{
    StatsDialog().ShowForGame(code, true);
}

void CommunityHub::ShowPlayerStats()
{
    StatsDialog().ShowForPlayer(true);
}

void CommunityHub::CountGameStat(GameStat stat, const std::string& code)
{
    m_stats->Count(stat, code);
    if (!m_statsSaveTimer.isActive())
        m_statsSaveTimer.start(m_options.statsSaveDelayMs);
}

void CommunityHub::SaveGameStats()
{
    m_statsSaveTimer.stop();
    m_stats->Save();
}

void CommunityHub::HidePlayerStats()
{
    if (m_statsDialog)
        m_statsDialog->ShowForPlayer(false);
}
