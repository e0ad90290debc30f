#pragma once
// The hand-history log and its window as the community hub offers them: the log lives as
// long as this object; the window is made on first use and goes first at teardown.
#include <memory>
#include <string>
#include <vector>

#include "framework/tstring.h"
#include "shell/community_tools.h"

class CHandHistoryDlg;
namespace ui {
class Window;
}

class HandHistoryTools {
public:
    HandHistoryTools();
    ~HandHistoryTools();
    HandHistoryTools(const HandHistoryTools&) = delete;
    HandHistoryTools& operator=(const HandHistoryTools&) = delete;

    HandHistoryLog& Log() { return m_log; }
    // Null until first shown.
    CHandHistoryDlg* Window() const { return m_window.get(); }

    void ShowHandHistory(const std::string& link, ui::Window* owner, bool bring, bool show);
    void ShowHandSummary(const TString& text, ui::Window* table);
    void HideHandHistory();

private:
    HandHistoryLog m_log{MessageBoxNotice()};
    std::unique_ptr<CHandHistoryDlg> m_window;
};
