/*
 * Turns an account's screen name into the path of its notes or statistics file, making the folder
 * on the way. A refused name stops before any folder is made and leaves the path untouched.
 */
#include "community/community_paths.h"

#include "community/core/note_file.h"
#include "platform/sys/folders.h"
#include "shell/player_folder.h"

namespace {

bool AccountFile(const TString& account, const std::string& folder, const char* extension, std::string& path,
                 bool& made)
{
    std::string component;
    if (!ScreenNamePathComponent(account, component))
        return false;
    // The folder's result is kept apart from the return value, because the notes treat a failure
    // as fatal and the statistics ignore it.
    made = platform::MakeFolders(folder);
    path = folder + "/" + component + extension;
    return true;
}

} // namespace

bool PlayerNotesPath(const TString& account, std::string& path)
{
    bool made = false;
    if (!AccountFile(account, platform::DocumentsFolder() + "/PlayerNotes", ".pnt", path, made) || !made)
        return false;
    std::string component;
    // The result needs no check, as AccountFile has already accepted the same name.
    ScreenNamePathComponent(account, component);
    MoveOldNoteFile(platform::WindowsFolder() + "/PlayerNotes/" + component + ".pnt", path);
    return true;
}

bool PlayerStatsPath(const TString& account, std::string& path)
{
    bool made = false;
    return AccountFile(account, platform::WindowsFolder() + "/PlayerStats", ".sts", path, made);
}
