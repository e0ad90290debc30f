#pragma once
// The hand-history page as the frame's basic tools and the community keep it: one logger for
// the process, whatever owns it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The one hand-history logger, set up with the page's columns, held while any of these lives.
// Its notices are shown only once its call has returned: a box's modal loop may end another
// hand, which must not find the logger's locks held.
class HandHistoryLog {
public:
    using Notice = std::function<void(const std::string& text, const std::string& caption)>;
    // Nothing is shown without one.
    explicit HandHistoryLog(Notice show);
    ~HandHistoryLog();
    HandHistoryLog(const HandHistoryLog&) = delete;
    HandHistoryLog& operator=(const HandHistoryLog&) = delete;

    // The lobby's server clock text for archive names; while it is empty, local time stands in.
    void SetClock(std::function<std::string()> serverClock);

    bool CreateEmptyLog(const std::string& path);
    bool Load(const std::string& path);
    void SetArchiveMode(int mode);
    int Overwrite(const std::string& key, std::unique_ptr<std::vector<std::string>> lines);
    bool AddEntry(const std::string& path, bool force);
    [[nodiscard]] bool FindLinkInFile(const std::string& path, const std::string& handId, std::string& link);
    void ClearEntries();
    // Whether the last call above told the player something.
    bool ToldLastCall() const { return m_told; }

private:
    template <class Call>
    auto Run(Call call)
    {
        auto result = call();
        ShowNotices();
        return result;
    }
    void ShowNotices();

    Notice m_show;
    bool m_told = false;
};
