/*
 * Registers the replay file type for one user by composing three texts, the desktop entry, the
 * MIME package and the edited mimeapps.list, and writing those that differ from what is on disk.
 * The text builders touch no files, so their results depend on their arguments and the built-in
 * texts alone. WriteReplayFileType reports whether anything was written, which tells a caller
 * whether RefreshDesktopDatabases, a separate step, is worth running.
 */
#include "shell/replay_file_type.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "desktop_files.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"
#include "platform/sys/process.h"
#include "framework/brand_name.h"

namespace {

constexpr const char* kReserved = " \t\n\"'\\><~|&;$*?#()`";

std::string EntryPath(const ReplayTypeFolders& folders)
{
    return folders.dataHome + "/applications/" + kDesktopFileName + ".desktop";
}

std::string MimePath(const ReplayTypeFolders& folders)
{
    return folders.dataHome + "/mime/packages/" + kDesktopFileName + ".xml";
}

// Writes the file unless it already holds the text; true when written.
bool WriteWhenChanged(const std::string& path, const std::string& text)
{
    std::string old;
    if (platform::ReadFile(path, old, 1 << 20) == 0 && old == text)
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return platform::WriteFileAtomically(path, text, 0644, platform::FileMode::KeepOld) == 0;
}

// The tool's path on PATH; empty when it is not installed.
std::string FindTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // Without PATH in the environment the two usual system folders are searched; an empty element
    // of PATH stands for the current folder.
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace

std::string DesktopExecArgument(const std::string& argument)
{
    std::string arg;
    // An empty argument is quoted too, since unquoted it would vanish from the command line.
    if (argument.empty() || argument.find_first_of(kReserved) != std::string::npos) {
        arg = "\"";
        for (char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                arg += '\\';
            arg += c;
        }
        arg += '"';
    } else {
        arg = argument;
    }
    // The value's own escapes: a literal percent sign, and every backslash doubled.
    std::string value;
    // This second pass runs over the already quoted text, so the order matters: a$b is first
    // quoted as "a\$b" and then stored as "a\\$b". A percent sign is doubled to keep it from being
    // read as a field code such as %f.
    for (char c : arg) {
        if (c == '%')
            value += "%%";
        else if (c == '\\')
            value += "\\\\";
        else
            value += c;
    }
    return value;
}

std::string UserDesktopEntry(const std::string& programFolder)
{
    // The %f stays outside DesktopExecArgument, which would double its percent sign and turn the
    // field code into plain text.
    const std::string exec = "Exec=" + DesktopExecArgument(programFolder + "/client") + " -replay %f -prgdir " +
                             DesktopExecArgument(programFolder);
    std::stringstream in(kDesktopEntryText);
    std::string line;
    std::string text;
    while (std::getline(in, line))
        text += (line.rfind("Exec=", 0) == 0 ? exec : line) + "\n";
    return text;
}

std::string SetDefaultApplication(const std::string& mimeapps, const std::string& type, const std::string& desktopId)
{
    const std::string entry = type + "=" + desktopId;
    std::stringstream in(mimeapps);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    bool inDefaults = false;
    bool set = false;
    // Index of the header that follows the first [Default Applications] section; npos while that
    // section runs to the end of the text.
    size_t sectionEnd = std::string::npos;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (!l.empty() && l.front() == '[') {
            if (inDefaults && sectionEnd == std::string::npos)
                sectionEnd = i;
            inDefaults = l == "[Default Applications]";
            continue;
        }
        // Only lines inside the section count: the same type under another header, such as added
        // associations, keeps its line.
        if (inDefaults && l.rfind(type + "=", 0) == 0) {
            lines[i] = entry;
            set = true;
        }
    }
    if (!set) {
        bool hasSection = false;
        for (const std::string& l : lines)
            hasSection = hasSection || l == "[Default Applications]";
        if (!hasSection) {
            lines.push_back("[Default Applications]");
            lines.push_back(entry);
        } else {
            // At the section's end: before the next section, or at the end of the file.
            size_t at = sectionEnd == std::string::npos ? lines.size() : sectionEnd;
            // Steps back over blank lines so the entry joins the section's last line and the gap
            // before the next header stays.
            while (at > 0 && lines[at - 1].empty())
                --at;
            lines.insert(lines.begin() + std::ptrdiff_t(at), entry);
        }
    }
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

bool WriteReplayFileType(const ReplayTypeFolders& folders)
{
    if (folders.dataHome.empty() || folders.programFolder.empty())
        return false;
    bool changed = WriteWhenChanged(EntryPath(folders), UserDesktopEntry(folders.programFolder));
    // The write stands left of ||, so it runs even when changed is already true.
    changed = WriteWhenChanged(MimePath(folders), kReplayMimeText) || changed;
    if (!folders.configHome.empty()) {
        const std::string list = folders.configHome + "/mimeapps.list";
        std::string old;
        platform::ReadFile(list, old, 1 << 20);
        changed = WriteWhenChanged(
                      list, SetDefaultApplication(old, kReplayMimeType, std::string(kDesktopFileName) + ".desktop")) ||
                  changed;
    }
    return changed;
}

void RefreshDesktopDatabases(const ReplayTypeFolders& folders)
{
    if (const std::string tool = FindTool("update-desktop-database"); !tool.empty())
        platform::StartDetached(tool, {folders.dataHome + "/applications"}, "");
    if (const std::string tool = FindTool("update-mime-database"); !tool.empty())
        platform::StartDetached(tool, {folders.dataHome + "/mime"}, "");
}
