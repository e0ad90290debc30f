#pragma once
// The upgrade job: on its own thread it connects to the upgrade FTP server, fetches and
// unpacks the list of files with their MD5s, and replaces every file that is missing or
// differs. Any problem is logged, and one log line makes the whole upgrade count as failed.
//
// Listed paths must stay inside the program folder; every file is verified against its
// listed MD5 before it replaces the old one; the version marker "upgrinfo.txt.md5" goes in
// last and only when everything else did, so an interrupted upgrade runs again.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/event.h"
#include "framework/ftp_session.h"
#include "upgrader/command_line.h"
#include "upgrader/ftp_settings.h"
#include "upgrader/upgrade_log.h"
#include "upgrader/upgrade_view.h"

namespace platform {
class ConfigStore;
}

struct UpgradeTimings {
    uint32_t retryWaitMs = 10000; // between connect attempts
    uint32_t downloadPauseMs = 200; // between downloads
    uint32_t controlTimeoutMs = 30000;
    uint32_t dataReceiveWaitMs = 10000;
};

class CUpgradeThread {
public:
    static constexpr int kConnectAttempts = 4;
    // Downloads inflate as a stream up to these bounds, not into one buffer the size the gzip
    // trailer claims: that size is the sender's word, and only modulo 4 GB.
    static constexpr uint64_t kMaxListSize = 16u << 20;
    static constexpr uint64_t kMaxFileSize = 1ull << 30;
    static constexpr const char* kVersionMarker = "upgrinfo.txt.md5";
    // A download holds the gzip form of one of the above: deflate adds at most 5 bytes per
    // stored block of 16 KB, and the header and trailer, so nothing honest comes near these.
    static constexpr uint64_t GzipBound(uint64_t inflated) { return inflated + inflated / 1024 + 1024; }

    // programFolder: where the client's files are (absolute); the log and the list go into
    // its "upgrtemp" folder.
    CUpgradeThread(UpgradeView& view, const std::string& commandLine, const std::string& programFolder,
                   platform::ConfigStore& machine);
    ~CUpgradeThread();
    CUpgradeThread(const CUpgradeThread&) = delete;
    CUpgradeThread& operator=(const CUpgradeThread&) = delete;

    void SetTimings(const UpgradeTimings& timings) { m_timings = timings; }
    // The most one downloaded file (not the list) may hold; tests lower it.
    void SetFileDownloadBound(uint64_t bytes) { m_fileDownloadBound = bytes; }

    // Runs Run on a worker thread; false when the worker could not be started.
    bool Start();
    // Stops the job: a wait (connect, reply, data, pause) ends at once and the job stops before
    // the next file; no installed file is ever left half-written.
    void Cancel();
    bool Cancelled() const { return m_cancel.IsSet(); }
    // True once the worker has ended.
    bool WaitFinished(uint32_t timeoutMs);
    // The job itself; ends with the view's Finished.
    uint32_t Run();

    bool Failed() const { return m_failed.load(); }

private:
    struct Entry {
        std::string name; // as listed, "/" between folders
        std::string target; // the local file
        std::string digest;
        std::string download; // the fetched .gz, in the temporary folder
    };

    bool OpenLog();
    bool Connect();
    bool FetchList();
    bool UnpackList();
    bool CheckFiles();
    bool ChecksumMatches(const std::string& digest, const Entry& entry);
    bool FetchFiles();
    bool UnpackFiles();
    bool Unpack(const Entry& entry);
    void Log(const std::string& text);
    void Finish();
    // A wait that a cancel cuts short.
    void Pause(uint32_t ms);
    // The local file for a listed path (matched case-insensitively), or "" when it would
    // leave the program folder.
    std::string TargetOf(const std::string& name) const;
    std::string Remote(const std::string& tail) const;

    UpgradeView& m_view;
    UpgraderCommandLine m_commandLine;
    std::string m_base;
    platform::ConfigStore& m_machine;
    UpgradeFtpSettings m_settings;
    UpgradeTimings m_timings;
    uint64_t m_fileDownloadBound = GzipBound(kMaxFileSize);
    std::unique_ptr<FtpSession> m_session;
    CUpgradeLog m_log;
    std::vector<Entry> m_fetch;
    std::vector<Entry> m_fetched;
    bool m_betaShown = false;
    std::atomic<bool> m_failed{false};
    CEvtM m_cancel; // signalled by Cancel; the session's waits end on it
    CEvtM m_finished;
    std::thread m_thread;
};
