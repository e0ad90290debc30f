#pragma once
// The hand-history window: the current page in a script-free view, with Refresh, Clear, View
// Archive, Close and "Archive Hand History". One exists at a time, made on first use and then
// only shown and hidden; while shown it reloads the page whenever the log has rewritten it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/window.h"

class CQZButton;
class HandHistoryLog;
namespace ui {
class CheckBox;
class HtmlView;
} // namespace ui

class CHandHistoryDlg : public ui::Window {
public:
    static constexpr uint32_t kArchiveBox = 1228;
    static constexpr uint32_t kRefresh = 1292;
    static constexpr uint32_t kClear = 1293;
    static constexpr uint32_t kViewArchive = 1294;
    static constexpr uint32_t kClose = 1295;
    static constexpr uint32_t kView = 59648;
    static constexpr uint32_t kTickTimer = 1;
    static constexpr uint32_t kTickMs = 500;
    // Ticks the "(Archived)" caption lasts.
    static constexpr int kArchivedTicks = 120;

    // The current page's path (its folder is made when missing); false while no player is
    // logged in.
    using PagePath = std::function<bool(std::string& path)>;

    CHandHistoryDlg(HandHistoryLog& log, PagePath pagePath);
    ~CHandHistoryDlg() override;

    // Shown (or hidden) at the "file://" link of a hand, or at the top of the page without one.
    void ShowFor(const std::string& link, ui::Window* owner, bool bring, bool show);
    // Writes an empty page where none can be read and shows the page.
    void EnsureLogFile();
    void HideWindow();
    // The 500 ms tick while shown: the box follows the setting, a rewritten page is reloaded,
    // and the caption tells of an archive for a minute.
    void Tick();

    // Free disk in megabytes as the low-disk question reads it (tests replace it).
    void SetFreeSpaceProbe(std::function<int()> probe) { m_freeSpace = std::move(probe); }

    ui::HtmlView* View() const { return m_view; }
    ui::CheckBox* ArchiveBox() const { return m_archiveBox; }

protected:
    void OnCommand(uint32_t id) override;
    void OnNotify(uint32_t id, uint32_t code) override;
    void OnTimer(uint32_t id) override;
    bool OnClose() override;

private:
    // The page as the view can lay it out quickly; keepPlace keeps the scroll position.
    bool ShowPage(const std::string& path, bool keepPlace);
    void Refresh();
    void Clear();
    void ViewArchive();
    void ToggleArchive();
    void GoToLink(const std::string& link);

    HandHistoryLog& m_log;
    PagePath m_pagePath;
    std::function<int()> m_freeSpace;
    std::string m_shownPath;
    ui::HtmlView* m_view = nullptr;
    ui::CheckBox* m_archiveBox = nullptr;
    std::unique_ptr<CQZButton> m_buttons[4];
    int m_countdown = 0;
    bool m_placed = false;
};
