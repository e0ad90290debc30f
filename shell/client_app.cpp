#include "shell/client_app.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cctype>

#include "gfx/client_log.h"
#include "platform/sys/folders.h"
#include "platform/ui/error_sink.h"
#include "platform/ui/single_instance.h"
#include "shell/server_addresses.h"

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A quoted value up to its closing quote; an unquoted one up to the first quote. Trimmed.
std::string FirstValue(const std::string& text)
{
    std::string part = Trim(text);
    if (!part.empty() && part.front() == '"') {
        const size_t close = part.find('"', 1);
        part = part.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        part = part.substr(0, part.find('"'));
    }
    return Trim(part);
}

bool TakesValue(const std::string& argument)
{
    const std::string a = Lower(argument);
    return a == "-s" || a == "-l" || a == "-ssl" || a == "-replay" || a == "-prgdir";
}

} // namespace

bool GetCommandLineOption(const std::string& option, std::string& out, const std::string& commandLine)
{
    // A whole word only: "-s" must not take the value of "-ssl".
    size_t at = commandLine.find(option);
    while (at != std::string::npos &&
           ((at > 0 && commandLine[at - 1] != ' ') ||
            (at + option.size() < commandLine.size() && commandLine[at + option.size()] != ' ')))
        at = commandLine.find(option, at + 1);
    if (at == std::string::npos)
        return false;
    const size_t open = commandLine.find(" \"", at + option.size());
    if (open == std::string::npos)
        return false;
    const size_t start = open + 2;
    size_t end = commandLine.find("\" ", start);
    if (end == std::string::npos)
        end = commandLine.find('"', start);
    if (end == std::string::npos)
        return false;
    out = commandLine.substr(start, end - start);
    return true;
}

ClientCommandLine ParseClientCommandLine(const std::string& commandLine)
{
    ClientCommandLine result;
    const std::string lower = Lower(commandLine);
    result.allowSecondInstance = lower.find(" lotsa ") != std::string::npos;

    if (const size_t at = commandLine.find("-replay "); at != std::string::npos) {
        std::string part = commandLine.substr(at + 8);
        if (const size_t folder = part.find("-prgdir "); folder != std::string::npos) {
            result.replayFolder = FirstValue(part.substr(folder + 8));
            part = part.substr(0, folder);
        }
        // The registered form leaves a blank before "-prgdir": trimmed, the path names the file.
        result.replayPath = FirstValue(part);
    }

    std::string value;
    if (GetCommandLineOption("-s", value, lower))
        result.gameServer = value;
    if (GetCommandLineOption("-l", value, lower))
        result.listServer = value;
    if (GetCommandLineOption("-ssl", value, lower)) {
        if (value == "yes")
            result.ssl = 1;
        if (value == "no")
            result.ssl = 0;
    }
    return result;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    bool quoteNext = false;
    for (const std::string& argument : arguments) {
        line += ' ';
        line += quoteNext ? "\"" + argument + "\"" : argument;
        quoteNext = !quoteNext && TakesValue(argument);
    }
    return line + ' ';
}

CClientApp::CClientApp() = default;

CClientApp::~CClientApp()
{
    m_frame.reset();
    m_instance.reset();
    ui::SetErrorSink({});
}

bool CClientApp::InitInstance(const std::string& commandLine, FrameParts parts)
{
    ClientCommandLine options = ParseClientCommandLine(commandLine);
    // A path given relative to where the player started us means nothing to the first
    // instance, nor after the working folder changes below.
    if (!options.replayPath.empty() && options.replayPath.front() != '/') {
        char here[4096];
        if (::getcwd(here, sizeof here))
            options.replayPath = std::string(here) + "/" + options.replayPath;
    }
    if (!options.replayFolder.empty() && ::chdir(options.replayFolder.c_str()) != 0) {
        // Not fatal: the program's own folder becomes the working folder below anyway.
    }

    m_instance = std::make_unique<ui::SingleInstance>(platform::ConfigFolder(), kInstanceName);
    // Only a lock that another client holds ends this start: one that cannot be made at all
    // (an unwritable folder) tells of no running client.
    if (!m_instance->Acquire() && m_instance->HeldElsewhere() && !options.allowSecondInstance) {
        // Not a silent end: a launcher clicked again expects the running lobby to come up.
        m_instance->HandOver(options.replayPath);
        return false;
    }

    LogUiErrorsToClientLog();
    if (!options.gameServer.empty())
        SetGameServerOverride(TString(options.gameServer));
    if (!options.listServer.empty())
        SetListServerOverride(TString(options.listServer));
    if (options.ssl >= 0)
        SetGameServerSsl(options.ssl == 1);

    const std::string folder = platform::ProgramFolder();
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        // Files are found through the program folder, not the working folder: go on.
    }

    auto onClosed = std::move(parts.onClosed);
    parts.onClosed = [onClosed] {
        if (onClosed)
            onClosed();
        QCoreApplication::quit();
    };
    m_frame = std::make_unique<CMainFrame>(std::move(parts));
    if (!m_frame->Create())
        return false;
    if (m_instance->IsHeld()) {
        CMainFrame* frame = m_frame.get();
        m_instance->Listen([frame](const std::string& path) {
            if (path.empty())
                frame->Post(CMainFrame::kBringLobbyMessage);
            else
                frame->OpenReplay(path);
        });
    }
    if (!options.replayPath.empty())
        m_frame->SetReplayPath(options.replayPath);
    return true;
}
