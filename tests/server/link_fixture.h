#pragma once
// What the connection tests share: a frame that records what the threads hand it, a recorder
// of the threads' waits (to drive the manual clock to exactly the deadline a rule sets), a
// thread-safe network log capture, and certificates made once per test program.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/connection_frame.h"
#include "protocol/connection_thread.h"
#include "server/test_pki.h"

// Bound of every wait for something a thread does.
inline constexpr uint32_t kEventWaitMs = 10000;

class FakeFrame : public StartupFrame {
public:
    // Answers, set by a test before the threads run.
    LinkSettings game;
    LinkSettings list;
    bool startupStepThrows = false;
    std::atomic<bool> networkStatusOk{true};
    std::atomic<bool> upgradeNeeded{false};
    std::atomic<bool> upgradeCheckThrows{false};
    std::atomic<bool> statusCheckThrows{false};

    LinkSettings GameLinkSettings() override;
    LinkSettings ListLinkSettings() override;
    void PostServerMessage(std::unique_ptr<CQZMessage> message) override;
    void PostCommExit(CommExitReason reason) override;
    void PostLinkLost() override { Record("link lost"); }
    bool CheckNetworkStatus() override;
    void ShowErrorBox(const TString& text, const TString& caption) override;
    void ShowSplash() override { Record("show splash"); }
    void HideSplash() override { Record("hide splash"); }
    void SetSplashStatus(int status) override { Record("splash " + std::to_string(status)); }
    void LoadStartupSettings() override { Record("settings"); }
    bool CheckForUpgrade() override;
    void RunStartupStep() override
    {
        Record("startup step");
        if (startupStepThrows)
            throw 42; // not a std::exception
    }
    bool IsExiting() override { return m_exiting.load(); }

    // Events in order: "message <type>", "exit <reason>", "link lost", "status check",
    // "box <caption>: <text>", "splash <n>", "show splash", "hide splash", "settings",
    // "upgrade check", "startup step".
    std::vector<std::string> Events();
    int Count(const std::string& event);
    // Waits until the event has happened `times` times in all.
    bool WaitFor(const std::string& event, int times = 1, uint32_t timeoutMs = kEventWaitMs);
    // The posted messages so far, taken out.
    std::vector<std::unique_ptr<CQZMessage>> TakeMessages();

private:
    void Record(const std::string& event);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    std::vector<std::unique_ptr<CQZMessage>> m_messages;
    std::atomic<bool> m_exiting{false};
};

// Records each wait of a thread; a test reads the deadline a rule has set and moves the
// manual clock onto it.
class WaitRecorder {
public:
    ConnectionThread::WaitObserver Observer();
    // How many waits so far; pass it to WaitFor to look only at later ones.
    size_t Mark();
    // Waits until the thread waits for the reason (after the mark); gives the deadline.
    bool WaitFor(LinkWait reason, uint64_t& deadline, size_t since = 0, uint32_t timeoutMs = kEventWaitMs);
    // Waits until the thread waits for the reason with exactly this deadline.
    bool WaitForDeadline(LinkWait reason, uint64_t deadline, uint32_t timeoutMs = kEventWaitMs);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::pair<LinkWait, uint64_t>> m_waits;
};

// Collects the network log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool Contains(const std::string& part);
    bool WaitFor(const std::string& part, uint32_t timeoutMs = kEventWaitMs);
    int Count(const std::string& part);
    std::vector<std::string> Lines();

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
};

// The manual clock for one test, starting far from 0.
class ManualClock {
public:
    static constexpr uint64_t kStart = 1000000;
    ManualClock();
    ~ManualClock();
    static void Set(uint64_t ms);
};

// Certificates and program folders, made once per test program in a temporary folder.
const server::TestPki& Pki();
// A program folder with "key.pem" and, when asked, "ca.pem"; or an empty one.
std::string ProgramFolder(bool withCa);
std::string EmptyProgramFolder();

// Waits until the condition holds.
bool Eventually(const std::function<bool()>& condition, uint32_t timeoutMs = kEventWaitMs);
