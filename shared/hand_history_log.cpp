/*
 * Counts the objects that share the process-wide CHtmlLogger: the first one sets it up and the
 * last one destroys it. The logger's notices go into one queue instead of straight to the player.
 * Calls made through Run empty that queue after the logger has returned and hand its contents to
 * the calling object's callback. The other calls leave the queue as it is.
 */
#include "shared/hand_history_log.h"

#include <utility>

#include "shared/history_page_writer.h"
#include "shared/html_logger.h"

namespace {

// How many HandHistoryLog objects hold the logger; the last one frees it.
int g_holders = 0;

std::vector<std::pair<std::string, std::string>>& Notices()
{
    static std::vector<std::pair<std::string, std::string>> notices;
    return notices;
}

void SetUpLogger()
{
    CHtmlLogger::CreateInstance();
    const HistoryLayout layout = HistoryLayout::Standard();
    // One index picks both the title and the contents width, so contentsWidths needs at least as
    // many entries as titles.
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        CHtmlLogger::SetColumnTitle(static_cast<int>(i), layout.titles[i]);
        CHtmlLogger::SetColumnWidth(static_cast<int>(i), layout.contentsWidths[i]);
    }
    CHtmlLogger::SetOption(layout.sectionColumns);
    for (size_t i = 0; i < layout.sectionWidths.size(); ++i)
        CHtmlLogger::SetColumnAttr(static_cast<int>(i), layout.sectionWidths[i]);
    // The notifier captures nothing, so it stays valid after the object whose constructor
    // installed it is gone.
    CHtmlLogger::SetNotifier(
        [](const std::string& text, const std::string& caption) { Notices().emplace_back(text, caption); });
}

} // namespace

HandHistoryLog::HandHistoryLog(Notice show) : m_show(std::move(show))
{
    if (g_holders++ == 0)
        SetUpLogger();
}

HandHistoryLog::~HandHistoryLog()
{
    if (--g_holders == 0) {
        CHtmlLogger::DestroyInstance();
        // The queue is static and would otherwise carry leftover notices over to the next first
        // holder.
        Notices().clear();
    }
}

void HandHistoryLog::SetClock(std::function<std::string()> serverClock)
{
    CHtmlLogger::SetClock(std::move(serverClock), [] { return platform::GetLocalTime(); });
}

bool HandHistoryLog::CreateEmptyLog(const std::string& path)
{
    return Run([&] { return CHtmlLogger::CreateEmptyLog(path); });
}

bool HandHistoryLog::Load(const std::string& path)
{
    return Run([&] { return CHtmlLogger::Load(path); });
}

void HandHistoryLog::SetArchiveMode(int mode)
{
    CHtmlLogger::SetArchiveMode(mode);
}

int HandHistoryLog::Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines)
{
    // The lambda moves lines away, so it may run only once, which is what Run does.
    return Run([&] { return CHtmlLogger::Overwrite(key, std::move(lines)); });
}

bool HandHistoryLog::AddEntry(const std::string& path, bool force)
{
    return Run([&] { return CHtmlLogger::AddEntry(path, force); });
}

bool HandHistoryLog::FindLinkInFile(const std::string& path, const std::string& handId, std::string& link)
{
    return Run([&] { return CHtmlLogger::FindLinkInFile(path, handId, link); });
}

void HandHistoryLog::ClearEntries()
{
    CHtmlLogger::ClearEntries();
}

void HandHistoryLog::ShowNotices()
{
    // Taken before showing: a box's modal loop may add more, shown by whoever added them.
    auto notices = std::exchange(Notices(), {});
    // Set anew by each call that goes through Run, so a quiet one resets it to false.
    m_told = !notices.empty();
    if (!m_show)
        return;
    for (const auto& [text, caption] : notices)
        m_show(text, caption);
}
