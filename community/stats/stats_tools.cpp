/*
 * Owns the statistics file object and the window that shows it, and decides when the file is
 * written. A count changes memory at once and starts a one-shot timer whose end saves; an explicit
 * save or the destructor writes without waiting for it. The window is made by the first call that
 * needs it and works on the same file object, so it must not outlive that object.
 */
#include "community/stats/stats_tools.h"

#include <cstdio>
#include <utility>

#include "community/community_paths.h"
#include "community/core/stats_file.h"
#include "community/stats/player_stats_dlg.h"
#include "platform/ui/message_box.h"
#include "shared/game_names.h"

namespace {

constexpr const char* kStatsNotSaved =
    "Your statistics could not be saved. The statistics file is as it was before, and this session's "
    "statistics are kept.\n\nFree some disk space, then choose Retry to save them.";

} // namespace

StatsTools::StatsTools(int saveDelayMs, UtcClock clock, std::function<ui::Window*()> boxOwner)
    : m_saveDelayMs(saveDelayMs), m_boxOwner(std::move(boxOwner)),
      m_file(std::make_unique<CGameStatsFile>(std::move(clock)))
{
    m_saveTimer.setSingleShot(true);
    // The connection hangs on m_context and ends with it, so the lambda can't be called through it
    // later.
    QObject::connect(&m_saveTimer, &QTimer::timeout, &m_context, [this] { m_file->Save(); });
}

StatsTools::~StatsTools()
{
    // The window goes first because it holds a reference to *m_file. The last save is silent:
    // unlike SaveGameStats, it puts no question if it fails.
    m_dialog.reset();
    m_saveTimer.stop();
    m_file->Save();
}

void StatsTools::LoadGameStats(const TString& screenName)
{
    std::string path;
    // Without a path nothing is loaded, and m_file keeps what it held.
    if (!PlayerStatsPath(screenName, path))
        return;
    m_file->Load(ToStd(screenName), path);
    // The file of another version has been moved aside: this load is the only one to meet it.
    if (const int version = m_file->ForeignVersion(); version != 0) {
        // Zero means no foreign version was met. The text takes at most 57 characters even with
        // two of the longest int values, so it fits.
        char text[64];
        std::snprintf(text, sizeof text, "Got version %d, expecting version %d...", version, int(kStatsFileVersion));
        ui::MessageBox(m_boxOwner(), text, "Stats file error", ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    // Counts that went back without a word would look like the client losing them.
    if (const std::string& kept = m_file->DamagedKeptAs(); !kept.empty())
        ui::MessageBox(m_boxOwner(),
                       "Your statistics file could not be read whole. The statistics it still held are used, and "
                       "the damaged file was kept as " +
                           kept + ".",
                       "Stats file error", ui::Buttons::Ok, ui::Icon::Exclamation);
}

CPlayerStatsDlg& StatsTools::Dialog()
{
    // Read at each call, so a window made earlier follows switches that have changed since.
    const GameSwitches switches = CurrentGameSwitches();
    if (!m_dialog)
        m_dialog = std::make_unique<CPlayerStatsDlg>(*m_file, switches.badugi, switches.sevenCard);
    else
        m_dialog->OfferGames(switches.badugi, switches.sevenCard);
    return *m_dialog;
}

void StatsTools::RestoreStatsSelections()
{
    Dialog().RestoreSelections();
}

void StatsTools::ShowStatsForGame(const std::string& code)
{
    Dialog().ShowForGame(code, true);
}

void StatsTools::ShowPlayerStats()
{
    Dialog().ShowForPlayer(true);
}

void StatsTools::CountGameStat(GameStat stat, const std::string& code)
{
    m_file->Count(stat, code);
    // A running timer is not restarted. With a delay of 30 seconds, counts at 0 and 20 seconds are
    // both saved at 30; restarting would put the save off for as long as counts kept coming.
    if (!m_saveTimer.isActive())
        m_saveTimer.start(m_saveDelayMs);
}

void StatsTools::SaveGameStats()
{
    // This save covers the pending counts too. After Cancel the timer stays stopped until the next
    // count starts it.
    m_saveTimer.stop();
    // Told rather than dropped as the file's rule has it: memory holds the session's only copy.
    while (!m_file->Save() && m_file->SaveFailed()) {
        const ui::Answer answer = ui::MessageBox(m_boxOwner(), kStatsNotSaved, "Stats file error",
                                                 ui::Buttons::RetryCancel, ui::Icon::Exclamation);
        if (answer != ui::Answer::Retry)
            break;
    }
}

void StatsTools::HidePlayerStats()
{
    // Tests m_dialog instead of calling Dialog(), which would build a window just to hide it.
    if (m_dialog)
        m_dialog->ShowForPlayer(false);
}
