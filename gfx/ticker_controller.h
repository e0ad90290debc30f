#pragma once
// Hands the server's news and alerts to every news strip: type 189 replaces the news (the
// values of "M0", "M1", ... up to the first missing key) and every strip shows it in turn;
// type 190 adds the value of "M" as an alert to every strip. The shell passes these two
// message types here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/message_types.h"

class CDict;

class CTickerController {
public:
    static CTickerController& Instance();

    // From log-in: reads "TickerOptions" and takes messages until stopped.
    void StartTickerController();
    void StopTickerController();
    bool IsStarted() const { return m_started; }

    // True when the message was one of the two types and the controller is running.
    bool OnMessage(int32_t type, const CDict& fields);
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
