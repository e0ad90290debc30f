/*
 * Puts one log and one window behind the CommunityHandHistory interface. Calls about pages and
 * entries go straight to m_log, while the show and hide calls work on the windows. The history
 * window works on the same log, so entries added through the interface and a clear made in the
 * window act on the same data.
 */
#pragma once
// The hand-history page and its windows: the log lives as long as this object; the window is
// made on first use and goes first at teardown.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/tstring.h"
#include "shell/community_tools.h"

class CHandHistoryDlg;
namespace ui {
class Window;
}

class HandHistoryTools final : public CommunityHandHistory {
public:
    HandHistoryTools();
    ~HandHistoryTools() override;
    // Not copyable: the window holds a reference to this object's m_log.
    HandHistoryTools(const HandHistoryTools&) = delete;
    HandHistoryTools& operator=(const HandHistoryTools&) = delete;

    HandHistoryLog& Log() { return m_log; }
    // Null until first shown.
    CHandHistoryDlg* Window() const { return m_window.get(); }

    bool CreateEmptyLog(const std::string& path) override { return m_log.CreateEmptyLog(path); }
    bool LoadLog(const std::string& path) override { return m_log.Load(path); }
    void SetArchiveMode(int mode) override { m_log.SetArchiveMode(mode); }
    int Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines) override
    {
        // Ownership of the lines passes to the log.
        return m_log.Overwrite(key, std::move(lines));
    }
    bool AddEntry(const std::string& path, bool force) override { return m_log.AddEntry(path, force); }
    bool FindLinkInFile(const std::string& path, const std::string& handId, std::string& link) override
    {
        return m_log.FindLinkInFile(path, handId, link);
    }
    void ShowHandHistory(const std::string& link, ui::Window* owner, bool bring, bool show) override;
    void ShowHandSummary(const TString& text, ui::Window* table) override;
    void HideHandHistory() override;

private:
    HandHistoryLog m_log{MessageBoxNotice()};
    // Declared after m_log, which it refers to. CHandHistoryDlg is incomplete here, so the
    // constructor and destructor are defined in the source file.
    std::unique_ptr<CHandHistoryDlg> m_window;
};
