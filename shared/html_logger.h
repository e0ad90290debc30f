#pragma once
// The player's hand history: one page, "CurrentHandHistory.html", rewritten whole at the end of
// every hand, with older hands moved out to archive pages beside it. One logger per process;
// every operation acts on it and does nothing (true or 0 where a result is due) while there is
// none. A hand's section is rendered once and written from its cached text afterwards.
//
// Nothing is lost: pages are written through a temporary file and a rename; the log is cleared
// only after its archive page was written; a page that cannot be read back, or that is too
// large to, is renamed to an archive name (never replacing one) and the player is told.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/system_time.h"

class CHtmlLogger {
public:
    using Lines = std::vector<std::string>;
    // The lobby's server clock text ("Jan 5 13:04:09"); empty until the server's time is known.
    using ClockText = std::function<std::string()>;
    using LocalClock = std::function<platform::SystemTime()>;
    using Notify = std::function<void(const std::string& text, const std::string& caption)>;
    // 0 when the whole page is in place, else an errno.
    using PageWriter = std::function<int(const std::string& path, std::string_view bytes)>;

    // With archiving off the log keeps this many newest hands; with it on, one more rolls over.
    static constexpr size_t kEntryLimit = 100;
    static constexpr size_t kMaxPageBytes = 1000000;
    // The longest section text that is kept rendered; a longer one says "Error logging data".
    static constexpr size_t kMaxSectionChars = 32767;

    static void CreateInstance();
    static void DestroyInstance();

    static void SetClock(ClockText serverClock, LocalClock localNow);
    static void SetNotifier(Notify notify);
    static void SetPageWriter(PageWriter writer);

    static void SetArchiveMode(int mode);
    static void SetColumnTitle(int index, const std::string& title);
    static void SetColumnWidth(int index, int percent);
    static void SetOption(int sectionColumns);
    static void SetColumnAttr(int index, int percent);

    // Stores a finished hand under its key; the logger owns the lines from here on. Returns the
    // number of hands held.
    static int Overwrite(const std::string& key, std::unique_ptr<Lines> lines);
    // Writes the page at path, rolling the log over to an archive page when due; force archives
    // every hand and leaves an empty page. False when a page it had to write was not written (the
    // hands then stay and the failure was reported once).
    static bool AddEntry(const std::string& path, bool force);
    static bool CreateEmptyLog(const std::string& path);
    static void ClearEntries();
    // Reads the page back (the log is cleared first). False when it could not be parsed or was too
    // large: it has then been moved to an archive page and an empty page written in its place.
    static bool Load(const std::string& path);
    // A "file://" link to the section of the newest hand whose id is handId.
    [[nodiscard]] static bool FindLinkInFile(const std::string& path, const std::string& handId, std::string& link);
    static int TakeWrittenFlag(bool clear);
    static int TakeArchivedFlag(bool clear);

    // The keys, oldest first.
    static std::vector<std::string> Keys();

    // The one logger's state.
    class Impl;
};
