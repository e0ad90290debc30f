/*
 * Works out where the program's files, settings, data and documents live, from the environment,
 * the passwd entry and the path of the running executable. The folder getters only build names;
 * MakeFolders creates folders. ResolveDataPath maps paths with backslashes and any letter case
 * onto the names really on disk. Of the state kept between calls, the program folder override can
 * change and has a mutex, while the executable's folder is found once.
 */
#include "platform/sys/folders.h"
#include "platform/sys/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A user-dirs.dirs is a few lines; past this only the start is read.
constexpr size_t kMaxUserDirsSize = 64 * 1024;

std::mutex g_programMutex;
std::string g_programOverride;

// A lone slash stays, since removing it would turn the root into an empty path.
std::string TrimSlash(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// An empty HOME counts as unset. The passwd entry comes next and /tmp last, so the result is never
// empty.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return TrimSlash(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return TrimSlash(pw->pw_dir);
    return "/tmp";
}

// An XDG base folder must be absolute; a relative value is ignored, as the standard says.
std::string XdgFolder(const char* var, const char* fallback)
{
    const char* v = std::getenv(var);
    if (v && v[0] == '/')
        return TrimSlash(v);
    return HomeFolder() + "/" + fallback;
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs()
{
    std::string text;
    // The result is not checked: a missing file leaves text empty and the loop finds nothing,
    // while an oversized one still yields its start.
    ReadFile(XdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs", text, kMaxUserDirsSize);
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // The name must begin the line, so a commented or indented entry is skipped.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        // With a home of /home/me, $HOME/Docs becomes /home/me/Docs.
        if (v.compare(0, 5, "$HOME") == 0)
            v = HomeFolder() + v.substr(5);
        // A value that is still not absolute is passed over and the search goes on with the next
        // line.
        if (!v.empty() && v[0] == '/')
            return TrimSlash(v);
    }
    return {};
}

std::string ExecutableFolder()
{
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return ".";
    // readlink adds no terminating NUL, so the length comes from its result.
    std::string exe(buf.data(), static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == 0 ? "/" : exe.substr(0, slash);
}

// The entry of folder whose name equals name ignoring case; an exact match first.
std::string MatchEntry(const std::string& folder, const std::string& name)
{
    if (name == "." || name == "..")
        return name;
    struct stat st {};
    // lstat, so a link whose target is gone still counts as an entry.
    if (lstat((folder + "/" + name).c_str(), &st) == 0)
        return name;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return name;
    std::string best;
    while (const dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || best > e->d_name))
            best = e->d_name; // the smallest, so that the choice does not depend on dir order
    }
    closedir(dir);
    // With no match the name comes back unchanged, so the caller gets the path it asked for and
    // can create it or find it missing.
    return best.empty() ? name : best;
}

} // namespace

// Returns a copy, as the override may change once the lock is released. The executable's folder is
// looked up once and kept.
std::string ProgramFolder()
{
    {
        std::lock_guard lock(g_programMutex);
        if (!g_programOverride.empty())
            return g_programOverride;
    }
    static const std::string exeFolder = ExecutableFolder();
    return exeFolder;
}

// An empty folder removes the override. Call this before the machine hive is first used, because
// its store keeps the path it was created with.
void SetProgramFolder(const std::string& folder)
{
    std::string f = folder;
    std::replace(f.begin(), f.end(), '\\', '/');
    std::lock_guard lock(g_programMutex);
    g_programOverride = f.empty() ? f : TrimSlash(f);
}

std::string ConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config") + "/ferrowpoker";
}

std::string AppDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "/ferrowpoker";
}

// The environment variable wins over the user-dirs file, and Documents under the home folder is
// the last resort.
std::string DocumentsFolder()
{
    if (const char* v = std::getenv("XDG_DOCUMENTS_DIR"); v && v[0] == '/')
        return TrimSlash(v);
    std::string fromFile = DocumentsFromUserDirs();
    if (!fromFile.empty())
        return fromFile;
    return HomeFolder() + "/Documents";
}

std::string WindowsFolder()
{
    return AppDataFolder() + "/system";
}

// Creates each level in turn, for /a/b first /a and then /a/b, with access for the owner only.
// Folders already there keep their mode.
bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::string path;
    size_t pos = 0;
    while (pos != std::string::npos) {
        const size_t next = folder.find('/', pos + 1);
        path = folder.substr(0, next);
        if (!path.empty() && path != "/" && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        pos = next;
    }
    // EEXIST is also what a plain file of that name gives, so the end result is checked to be a
    // folder.
    return IsFolder(folder);
}

// With base /opt/p holding only gfx, the path Gfx\Table.png gives /opt/p/gfx/Table.png: the first
// part takes the spelling on disk, and the missing one stays as given. A path that starts with a
// slash ignores the base. Parts named .. are kept, so the result may lie outside the base.
std::string ResolveDataPath(const std::string& base, const std::string& relative)
{
    std::string rel = relative;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    std::string path = rel.starts_with('/') ? std::string("/") : TrimSlash(base.empty() ? "." : base);
    bool exists = true; // once a component is missing, nothing below it can be listed
    size_t pos = 0;
    while (pos <= rel.size()) {
        size_t end = rel.find('/', pos);
        if (end == std::string::npos)
            end = rel.size();
        const std::string part = rel.substr(pos, end - pos);
        pos = end + 1;
        // Skips what doubled, leading or trailing slashes leave behind.
        if (part.empty())
            continue;
        const std::string name = exists ? MatchEntry(path, part) : part;
        if (path.empty() || path.back() != '/')
            path += '/';
        path += name;
        if (exists) {
            struct stat st {};
            exists = lstat(path.c_str(), &st) == 0;
        }
    }
    return path;
}

} // namespace platform
