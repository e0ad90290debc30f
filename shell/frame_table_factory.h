#pragma once
// The frame's road from a table message (type 6) or a replay file to a shown table window: the
// description, the window of its class, the progress while it is made, and where each new
// window goes. GUI thread only.
#include <memory>
#include <string>

#include "framework/tstring.h"
#include "platform/ui/window.h"
#include "protocol/message.h"
#include "shell/table_factory_rules.h"

class CMainFrame;
class CProgressSplash;
class TableRegistry;
class TableWindow;
struct FrameParts;
struct ZevozOettings;

class FrameTableFactory {
public:
    FrameTableFactory(CMainFrame& frame, const FrameParts& parts, TableRegistry& tables);
    ~FrameTableFactory();
    FrameTableFactory(const FrameTableFactory&) = delete;
    FrameTableFactory& operator=(const FrameTableFactory&) = delete;

    void OpenTableWindow(CQZMessage& message);
    // A loaded ".replay" file's table in a replay window.
    void OpenReplay(const std::string& path);
    // The table progress bar; made at the first step above nothing.
    void SetProgress(int percent);
    void HideProgress();
    // Teardown: the bar goes with the windows it was shown for.
    void DropProgress();

private:
    // The live road's family factories: true when a window was built and shown.
    bool CreateHoldemTable(CQZMessage& message, const TString& code);
    bool CreateOmahaTable(CQZMessage& message, const TString& code);
    bool CreateBadugiTable(CQZMessage& message, const TString& code);
    bool Create7CardTable(CQZMessage& message, const TString& code);
    // The family factories' common steps with the window class of the code.
    bool CreateLiveTable(CQZMessage& message, const TString& code);
    // False when the table already has a window or no description; else progress 50 %.
    bool InitTableWindow(CQZMessage& message, ZevozOettings& settings);
    // The description from the message, else from the lobby's row of the table.
    bool PrepareZevozOettings(CQZMessage& message, ZevozOettings& settings);
    // The progress steps of a new window; false, after the "missing graphics" box, without one.
    bool CheckTableGraphics(TableWindow* window);
    // A new window below the last one's title bar, on screens larger than 800 x 600.
    void CascadeTableWindow(TableWindow& window);

    CMainFrame& m_frame;
    const FrameParts& m_parts;
    TableRegistry& m_tables;
    std::unique_ptr<CProgressSplash> m_progressSplash;
    CascadeMemory m_cascade;
    ui::WindowRef m_lastCascaded; // the table placed last, where the next goes below
};
