#pragma once
// The player's own game statistics: the file, its save after a count, and the window.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "shared/utc_stamp.h"
#include "shell/community_tools.h"

class CGameStatsFile;
class CPlayerStatsDlg;
namespace ui {
class Window;
}

class StatsTools final : public CommunityStats {
public:
    // Counts are saved this long after the first count since the last save, so that a crash
    // loses little.
    static constexpr int kSaveDelayMs = 30000;

    StatsTools(int saveDelayMs, UtcClock clock, std::function<ui::Window*()> boxOwner);
    // Saves once more.
    ~StatsTools() override;
    StatsTools(const StatsTools&) = delete;
    StatsTools& operator=(const StatsTools&) = delete;

    void LoadGameStats(const TString& screenName) override;
    void RestoreStatsSelections() override;
    void ShowStatsForGame(const std::string& code) override;
    void ShowPlayerStats() override;
    void CountGameStat(GameStat stat, const std::string& code) override;
    void SaveGameStats() override;
    void HidePlayerStats() override;
    void MakeStatsWindow() override { Dialog(); }
    CGameStatsFile& File() { return *m_file; }
    CPlayerStatsDlg& Dialog();
    bool IsSavePending() const { return m_saveTimer.isActive(); }

private:
    int m_saveDelayMs;
    std::function<ui::Window*()> m_boxOwner;
    QObject m_context; // what the timed save runs under
    std::unique_ptr<CGameStatsFile> m_file;
    std::unique_ptr<CPlayerStatsDlg> m_dialog;
    QTimer m_saveTimer;
};
