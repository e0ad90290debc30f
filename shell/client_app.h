#pragma once
// The client's application object: reads the command line, keeps one running instance per
// user (a later start hands its replay file to the first, or brings its lobby to the front,
// and ends), records the server
// overrides and creates the main frame.
#include <memory>
#include <string>
#include <vector>

#include "shell/main_frame.h"

namespace ui {
class SingleInstance;
}

// Finds option, then a blank and a double quote after it; the value runs to the next double
// quote followed by a blank, else to the next double quote. False when any of them is missing.
bool GetCommandLineOption(const std::string& option, std::string& out, const std::string& commandLine);

struct ClientCommandLine {
    bool allowSecondInstance = false; // " lotsa "
    std::string replayPath; // empty: none
    std::string replayFolder; // "-prgdir"
    std::string gameServer; // "-s", lower case
    std::string listServer; // "-l", lower case
    int ssl = -1; // "-ssl": 1 yes, 0 no, -1 not given
};

ClientCommandLine ParseClientCommandLine(const std::string& commandLine);
// The arguments as one command line: option values are quoted, so that the registered
// ".replay" command and typed options read alike; a closing blank ends the last word.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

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
