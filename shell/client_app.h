#pragma once
// The client's application object: reads the command line, keeps one running instance per
// user (a later start hands its replay file to the first, or brings its lobby to the front,
// and ends), records the server
// overrides and creates the main frame.
#include <memory>
#include <string>

#include "shell/client_command_line.h"
#include "shell/main_frame.h"

namespace ui {
class SingleInstance;
}

class CClientApp {
public:
    static constexpr const char* kInstanceName = "AldmoorPoker";

    CClientApp();
    ~CClientApp();

    // False: end at once (a second instance, or the frame could not be made).
    bool InitInstance(const std::string& commandLine, FrameParts parts = {});
    CMainFrame* Frame() const { return m_frame.get(); }

private:
    std::unique_ptr<ui::SingleInstance> m_instance;
    std::unique_ptr<CMainFrame> m_frame;
};
