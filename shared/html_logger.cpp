#include "shared/html_logger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "shared/archive_name.h"
#include "shared/history_key.h"
#include "shared/history_page_parser.h"
#include "shared/history_page_writer.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"

namespace {

constexpr const char* kLogError = "Log error";

template <typename T>
void Grow(std::vector<T>& values, int index, T value)
{
    if (index < 0)
        return;
    const auto i = static_cast<size_t>(index);
    if (values.size() <= i)
        values.resize(i + 1);
    values[i] = std::move(value);
}

// Reads the page into text, reusing its allocation: one read into a buffer of the file's size,
// so that a megabyte page costs little more than the copy from the kernel. A file that is no
// plain file, or that grows meanwhile, is read the plain way.
int ReadPage(const std::string& path, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return platform::ReadFile(path, text, CHtmlLogger::kMaxPageBytes);
    }
    // One byte more than is allowed shows a page that is too large.
    const size_t want = std::min<size_t>(static_cast<size_t>(st.st_size), CHtmlLogger::kMaxPageBytes) + 1;
    text.resize(want);
    size_t size = 0;
    int err = 0;
    while (size < want) {
        const ssize_t n = ::read(fd, text.data() + size, want - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : 0;
            break;
        }
        size += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(size);
    if (err != 0)
        return err;
    if (size > CHtmlLogger::kMaxPageBytes)
        return EFBIG;
    return size == want ? platform::ReadFile(path, text, CHtmlLogger::kMaxPageBytes) : 0;
}

} // namespace

class CHtmlLogger::Impl {
public:
    // Rendered once; from then on the lines are gone and the section's text stands for them. A
    // section read back is not copied: it stays in the page read.
    struct Entry {
        Lines lines;
        std::string html;
        std::string_view read; // inside page, for a section read back
        bool rendered = false;
        bool overCap = false; // its section passed the cached text's cap; the player was told

        std::string_view Text() const { return read.data() ? read : std::string_view(html); }
    };

    // Taken in this order only.
    std::mutex fileLock;
    std::mutex entryLock;

    HistoryLayout layout{{}, {}, 0, {}};
    std::vector<std::string> keys;
    std::unordered_map<std::string, Entry> entries;
    // The page Load read last. Only Load refills it, under the file lock and after the entries
    // that lay in it were cleared; its allocation serves the next Load.
    std::string page;
    int archiveMode = 0;
    int written = 0;
    int archived = 0;

    ClockText serverClock = [] { return std::string(); };
    LocalClock localNow = [] { return platform::GetLocalTime(); };
    Notify notify = [](const std::string&, const std::string&) {};
    PageWriter writer = [](const std::string& path, std::string_view bytes) {
        return platform::WriteFileAtomically(path, bytes, 0600, platform::FileMode::KeepOld);
    };

    // A page that could not be moved aside: writing over it would lose it.
    std::string keptPage;
    bool pageFailureTold = false;
    bool archiveFailureTold = false;

    void Store(const std::string& key, Entry entry)
    {
        std::lock_guard lock(entryLock);
        if (archiveMode == 0) {
            while (keys.size() >= kEntryLimit) {
                entries.erase(keys.front());
                keys.erase(keys.begin());
            }
        }
        // A key stands once in the contents, else its section would be written twice.
        if (entries.erase(key) > 0)
            std::erase(keys, key);
        keys.push_back(key);
        entries[key] = std::move(entry);
    }

    std::optional<std::pair<std::string, Entry>> TakeNewest()
    {
        std::lock_guard lock(entryLock);
        if (keys.empty())
            return std::nullopt;
        std::pair<std::string, Entry> newest{keys.back(), Entry{}};
        keys.pop_back();
        if (const auto it = entries.find(newest.first); it != entries.end()) {
            newest.second = std::move(it->second);
            entries.erase(it);
        }
        return newest;
    }

    void Clear()
    {
        std::lock_guard lock(entryLock);
        keys.clear();
        entries.clear();
    }

    std::string PageBytes()
    {
        std::lock_guard lock(entryLock);
        for (const auto& key : keys) {
            const auto it = entries.find(key);
            if (it == entries.end() || it->second.rendered)
                continue;
            Entry& entry = it->second;
            entry.html = RenderHistorySection(layout, key, entry.lines);
            if (entry.html.size() <= kMaxSectionChars) {
                entry.lines = Lines();
                entry.rendered = true;
            } else if (!entry.overCap) {
                // Cutting the cached text would drop the hand's last lines, and its table's end,
                // from every later rewrite: the lines are kept and rendered whole each time.
                entry.overCap = true;
                notify("Error logging data", kLogError);
            }
        }
        return WriteHistoryPage(layout, keys, [this](const std::string& key) -> std::optional<std::string_view> {
            const auto it = entries.find(key);
            if (it == entries.end())
                return std::nullopt;
            return it->second.Text();
        });
    }

    bool Write(const std::string& path, std::string_view bytes, bool& told)
    {
        return Written(path, path == keptPage ? EEXIST : writer(path, bytes), told);
    }

    bool Written(const std::string& path, int err, bool& told)
    {
        if (err == 0) {
            written = 1;
            told = false;
            return true;
        }
        if (!told) {
            told = true;
            const std::string why = path == keptPage ? "An unreadable page is kept there." : std::strerror(err);
            notify("The hand history could not be written to " + path + ".\n\n" + why +
                       "\n\nYour hands are kept until it can be written.",
                   kLogError);
        }
        return false;
    }

    bool WritePage(const std::string& path, std::string_view bytes) { return Write(path, bytes, pageFailureTold); }

    bool WriteArchive(const std::string& page, std::string_view bytes)
    {
        const std::string target = FreeArchivePath(page, serverClock(), localNow());
        if (target.empty())
            return Written(page, EEXIST, archiveFailureTold);
        return Write(target, bytes, archiveFailureTold);
    }

    // Renames an unusable page to an archive name and puts an empty page in its place.
    void MoveAside(const std::string& path, const std::string& why)
    {
        std::string movedTo;
        const int err = MovePageToArchive(path, serverClock(), localNow(), movedTo);
        if (err != 0) {
            keptPage = path;
            notify(why + "\n\nThe hand history page " + path + " could not be moved aside (" + std::strerror(err) +
                       "); it is kept as it is and no hands are written to it.",
                   kLogError);
            return;
        }
        if (!why.empty())
            notify(why + "\n\nThe page was moved to " + movedTo + ".", kLogError);
        WritePage(path, EmptyHistoryPage());
    }
};

namespace {

std::unique_ptr<CHtmlLogger::Impl>& Instance()
{
    static std::unique_ptr<CHtmlLogger::Impl> logger;
    return logger;
}

CHtmlLogger::Impl* Logger()
{
    return Instance().get();
}

} // namespace

void CHtmlLogger::CreateInstance()
{
    if (!Instance())
        Instance() = std::make_unique<Impl>();
}

void CHtmlLogger::DestroyInstance()
{
    Instance().reset();
}

void CHtmlLogger::SetClock(ClockText serverClock, LocalClock localNow)
{
    if (Impl* l = Logger()) {
        l->serverClock = std::move(serverClock);
        l->localNow = std::move(localNow);
    }
}

void CHtmlLogger::SetNotifier(Notify notify)
{
    if (Impl* l = Logger())
        l->notify = std::move(notify);
}

void CHtmlLogger::SetPageWriter(PageWriter writer)
{
    if (Impl* l = Logger())
        l->writer = std::move(writer);
}

void CHtmlLogger::SetArchiveMode(int mode)
{
    if (Impl* l = Logger())
        l->archiveMode = mode;
}

void CHtmlLogger::SetColumnTitle(int index, const std::string& title)
{
    if (Impl* l = Logger())
        Grow(l->layout.titles, index, title);
}

void CHtmlLogger::SetColumnWidth(int index, int percent)
{
    if (Impl* l = Logger())
        Grow(l->layout.contentsWidths, index, percent);
}

void CHtmlLogger::SetOption(int sectionColumns)
{
    if (Impl* l = Logger())
        l->layout.sectionColumns = sectionColumns;
}

void CHtmlLogger::SetColumnAttr(int index, int percent)
{
    if (Impl* l = Logger())
        Grow(l->layout.sectionWidths, index, percent);
}

int CHtmlLogger::Overwrite(const std::string& key, std::unique_ptr<Lines> lines)
{
    Impl* l = Logger();
    if (!l || !lines)
        return 0;
    l->Store(key, Impl::Entry{std::move(*lines), {}, {}, false});
    std::lock_guard lock(l->entryLock);
    return static_cast<int>(l->entries.size());
}

bool CHtmlLogger::AddEntry(const std::string& path, bool force)
{
    Impl* l = Logger();
    if (!l)
        return true;
    std::lock_guard fileLock(l->fileLock);
    if (force && l->keys.empty())
        return true;
    const bool rollOver = force || (l->archiveMode != 0 && l->keys.size() > kEntryLimit);
    if (!rollOver)
        return l->WritePage(path, l->PageBytes());

    // The hand that made the log roll over starts the next page.
    std::optional<std::pair<std::string, Impl::Entry>> held;
    if (!force)
        held = l->TakeNewest();
    if (!l->WriteArchive(path, l->PageBytes())) {
        if (held)
            l->Store(held->first, std::move(held->second));
        if (!force) {
            // A full disk fails both writes: the archive's word already told of it.
            l->pageFailureTold = true;
            l->WritePage(path, l->PageBytes());
        }
        return false;
    }
    l->Clear();
    l->archived = 1;
    if (held)
        l->Store(held->first, std::move(held->second));
    return l->WritePage(path, l->PageBytes());
}

bool CHtmlLogger::CreateEmptyLog(const std::string& path)
{
    Impl* l = Logger();
    return !l || l->WritePage(path, EmptyHistoryPage());
}

void CHtmlLogger::ClearEntries()
{
    if (Impl* l = Logger())
        l->Clear();
}

bool CHtmlLogger::Load(const std::string& path)
{
    Impl* l = Logger();
    if (!l)
        return true;
    // The page buffer is refilled: no page may be written from the sections that lay in it.
    std::lock_guard fileLock(l->fileLock);
    l->Clear();
    const int err = ReadPage(path, l->page);
    if (err == EFBIG) {
        // Moved aside, not left in place where no later hand could be written; its archive keeps its hands.
        l->MoveAside(path, "Log file too large read failed.");
        return false;
    }
    if (err == ENOENT)
        return true;
    if (err != 0) {
        // Writing over a page we could not read would lose it.
        l->keptPage = path;
        l->notify("The hand history page " + path + " could not be read (" + std::strerror(err) +
                      "); it is kept as it is and no hands are written to it.",
                  kLogError);
        return true;
    }
    if (l->keptPage == path)
        l->keptPage.clear();

    std::vector<std::string> keys;
    std::vector<std::pair<std::string, std::string_view>> sections;
    size_t pos = 0;
    const std::string_view page = l->page;
    if (!ParseContents(page, pos, keys) || !ParseSections(page, pos, keys, sections)) {
        l->MoveAside(path, "");
        return false;
    }
    std::lock_guard lock(l->entryLock);
    l->keys = std::move(keys);
    l->entries.reserve(sections.size());
    for (auto& [key, text] : sections)
        l->entries[std::move(key)] = Impl::Entry{{}, {}, text, true};
    return true;
}

bool CHtmlLogger::FindLinkInFile(const std::string& path, const std::string& handId, std::string& link)
{
    std::string page;
    if (platform::ReadFile(path, page, kMaxPageBytes) == EFBIG) {
        if (Impl* l = Logger())
            l->notify("Log file too large read failed.", kLogError);
        return false;
    }
    std::string target;
    // As a field of an anchor, so that a short id is not found inside the markup.
    if (handId.empty() || !FindLinkInPage(page, "~" + EscapeHistoryField(handId) + "~", target))
        return false;
    link = "file://" + path + target;
    return true;
}

int CHtmlLogger::TakeWrittenFlag(bool clear)
{
    Impl* l = Logger();
    if (!l)
        return 0;
    return clear ? std::exchange(l->written, 0) : l->written;
}

int CHtmlLogger::TakeArchivedFlag(bool clear)
{
    Impl* l = Logger();
    if (!l)
        return 0;
    return clear ? std::exchange(l->archived, 0) : l->archived;
}

std::vector<std::string> CHtmlLogger::Keys()
{
    Impl* l = Logger();
    if (!l)
        return {};
    std::lock_guard lock(l->entryLock);
    return l->keys;
}
