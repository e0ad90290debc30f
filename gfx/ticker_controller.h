#pragma once
// Hands the server's news and alerts to every news strip: the news message replaces the news
// (the values of "M0", "M1", ... up to the first missing key) and every strip shows it in
// turn; the alert message adds the value of "M" as an alert to every strip. The shell routes
// the two message types here, so the strips know nothing of the wire.
#include <string>
#include <string_view>
#include <vector>

class CDict;

class CTickerController {
public:
    static CTickerController& Instance();

    // From log-in: reads "TickerOptions" and takes messages until stopped.
    void StartTickerController();
    void StopTickerController();
    bool IsStarted() const { return m_started; }

    // The news message's fields (type 189) and the alert's (type 190); false while stopped.
    bool OnNews(const CDict& fields);
    bool OnAlert(const CDict& fields);
    // "*** Buddy list alert: <name> ***" to every strip while "TickerOptions" is on.
    void AddBuddyAlert(std::string_view name);
    // Every strip drops its waiting alerts (another account logged in).
    void ClearAlerts();

    const std::vector<std::string>& News() const { return m_news; }

private:
    std::vector<std::string> m_news;
    bool m_started = false;
    bool m_buddyAlerts = false;
};
