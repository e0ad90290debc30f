/*
 * Carries one upgrade from connecting to clean-up. Run fetches and unpacks the list, CheckFiles
 * queues in m_fetch what is missing or differs, FetchFiles copies an entry to m_fetched once its
 * download is complete, and UnpackFiles installs from there, so the steps depend on that order and
 * on the session Connect opened. They report by return value, while Log also marks the run as
 * failed. m_cancel is shared with the owner's thread: it cuts waits short and is tested between
 * files. Finish then deletes leftovers and signals m_finished.
 */
#include "upgrader/upgrade_thread.h"

#include <system_error>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <unistd.h>
#include <zlib.h>

#include "framework/kernel.h"
#include "platform/sys/file_io.h"
#include "platform/sys/folders.h"
#include "upgrader/file_install.h"
#include "upgrader/file_md5.h"
#include "upgrader/upgrade_list.h"

namespace {

constexpr const char* kListName = "upgrinfo.txt";
constexpr const char* kTempFolder = "upgrtemp";
constexpr const char* kCaption = "Upgrader";

constexpr const char* kListFailedText = "An error occurred attempting to retrieve upgrade information.";
constexpr const char* kUpgradeFailedText =
    "An error occured while performing upgrade. Please try again later.\n\n"
    "Please contact customer service if you encounter this error more than once.";

uint32_t ThreadBody(void* job)
{
    // The job is the object Start passed as "this"; the destructor's join keeps it alive until Run
    // has returned.
    return static_cast<CUpgradeThread*>(job)->Run();
}

// A folder name on the server: no separators, dots or control characters.
bool CleanClientInfo(const std::string& info)
{
    if (info.empty() || info == "." || info == "..")
        return false;
    for (char c : info) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
        // cast lets UTF-8 names through.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return true;
}

// Compares whole path components, not characters, so "/opt/app2/x" is not inside "/opt/app". A
// path equal to the base is refused too, as no component is left over. Nothing is resolved here:
// both paths must already be canonical.
bool Inside(const std::filesystem::path& base, const std::filesystem::path& path)
{
    auto b = base.begin();
    auto p = path.begin();
    for (; b != base.end(); ++b, ++p) {
        if (p == path.end() || *p != *b)
            return false;
    }
    return p != path.end();
}

std::string UnzipText(const std::string& name, const char* what)
{
    // Takes the listed name, not the numbered download: "a/b.dat" with "md5" gives "Unzip
    // a/b.dat.gz failed (md5)".
    return "Unzip " + name + ".gz failed (" + what + ")";
}

} // namespace

CUpgradeThread::CUpgradeThread(UpgradeView& view, const std::string& commandLine, const std::string& programFolder,
                               platform::ConfigStore& machine)
    : m_view(view), m_commandLine(ParseUpgraderCommandLine(commandLine)), m_base(programFolder), m_machine(machine)
{
    // Later code appends "/" to the folder itself, so "/opt/app//" is cut to "/opt/app"; the size
    // test keeps a lone "/".
    while (m_base.size() > 1 && m_base.back() == '/')
        m_base.pop_back();
}

CUpgradeThread::~CUpgradeThread()
{
    // Cancelling first keeps the join from waiting for the remaining downloads. Without a started
    // thread there is nothing to join, and join would throw.
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

bool CUpgradeThread::Start()
{
    try {
        m_thread = CKernel::StartThread(&ThreadBody, this, "upgrade");
    } catch (const std::system_error&) {
        // Run has not begun in this case, so neither the view's Finished nor m_finished follows;
        // the caller has to act on the false.
        return false; // no thread to spare: reported as a failed upgrade
    }
    return true;
}

void CUpgradeThread::Cancel()
{
    m_cancel.Set();
}

bool CUpgradeThread::WaitFinished(uint32_t timeoutMs)
{
    return m_finished.Wait(timeoutMs);
}

void CUpgradeThread::Pause(uint32_t ms)
{
    // Returns nothing about why the wait ended: callers test m_cancel again, which relies on the
    // event staying set after a wait.
    m_cancel.Wait(ms);
}

void CUpgradeThread::Log(const std::string& text)
{
    // Set before writing and whether or not the log is open, so a problem counts even when its
    // line cannot be stored. Atomic because Failed may be read from another thread.
    m_failed.store(true);
    m_log.Write(text);
}

std::string CUpgradeThread::Remote(const std::string& tail) const
{
    // No separator goes between rootDir and the client's folder, so rootDir has to end with its
    // own.
    return m_settings.rootDir + m_commandLine.clientInfo + "/" + tail;
}

std::string CUpgradeThread::TargetOf(const std::string& name) const
{
    namespace fs = std::filesystem;
    const std::string target = platform::ResolveDataPath(m_base, name);
    std::error_code ec;
    // Both sides are made canonical: if the program folder is itself reached through a link,
    // comparing a resolved file with the unresolved folder would refuse every entry. The weak form
    // also accepts files that do not exist yet.
    const fs::path base = fs::weakly_canonical(m_base, ec);
    if (ec)
        return {};
    // Follows any link on the way: a link inside the folder may still point out of it.
    const fs::path real = fs::weakly_canonical(target, ec);
    if (ec || !Inside(base, real))
        return {};
    return target;
}

uint32_t CUpgradeThread::Run()
{
    // An exception leaving a thread's function would end the whole program; caught here, it
    // becomes a log line and Finish still runs.
    try {
        OpenLog();

        bool connected = false;
        for (int attempt = 1; attempt <= kConnectAttempts && !m_cancel.IsSet(); ++attempt) {
            if (Connect()) {
                connected = true;
                break;
            }
            // No pause follows the last attempt: four attempts wait at most three times, 30
            // seconds with the default timings.
            if (attempt < kConnectAttempts) {
                m_view.SetStatus("Connection to FTP server failed, retrying...");
                Pause(m_timings.retryWaitMs);
            }
        }
        // Connect logs nothing, so a server out of reach leaves m_failed unset and the view gets
        // Finished(false).
        if (!connected || m_cancel.IsSet()) {
            Finish(); // quietly: the client starts as it is
            return 0;
        }

        m_view.SetStatus("Downloading upgrade information...");
        bool listed = FetchList();
        if (listed) {
            m_view.SetStatus("Unpacking upgrade information...");
            listed = UnpackList();
        }
        if (listed) {
            m_view.SetStatus("Checking local files...");
            listed = CheckFiles();
        }
        // Tested before the result is judged: a cancel also makes the steps fail, and the player
        // should not get an error box for it.
        if (m_cancel.IsSet()) {
            Finish();
            return 0;
        }
        // Must come before the empty test: CheckFiles can fail with nothing queued, and a bad list
        // would then be announced as the latest software.
        if (!listed) {
            m_view.Box(kListFailedText, "Upgrade failed", UpgradeBoxIcon::kStop);
        } else if (m_fetch.empty()) {
            m_view.Box("You have the latest poker client software.", kCaption, UpgradeBoxIcon::kInformation);
        } else if (!FetchFiles()) {
            if (!m_cancel.IsSet()) {
                m_failed.store(true);
                m_view.Box(kUpgradeFailedText, kCaption, UpgradeBoxIcon::kStop);
            }
        } else if (UnpackFiles()) {
            m_view.SetStatus("Done");
            m_view.Box("Upgrade complete.", kCaption, UpgradeBoxIcon::kInformation);
        } else if (!m_cancel.IsSet()) {
            // A file that did not unpack is a failed upgrade: "Upgrade complete." would report it
            // as success.
            m_view.Box(kUpgradeFailedText, kCaption, UpgradeBoxIcon::kStop);
        }
    } catch (const std::exception& e) {
        Log(std::string("Upgrade stopped: ") + e.what());
    }
    Finish();
    return 0;
}

bool CUpgradeThread::OpenLog()
{
    if (m_log.Open(m_base + "/" + kTempFolder + "/upgrlog.log"))
        return true;
    m_view.Box("Could not create/open error log", "Error", UpgradeBoxIcon::kExclamation);
    return false;
}

bool CUpgradeThread::Connect()
{
    m_settings.SetDefaults(m_machine);
    if (m_commandLine.beta) {
        m_settings.LoadFromRegistry(m_machine);
        if (!m_betaShown) { // once, not at every attempt
            m_betaShown = true;
            m_view.Box("Downloading beta test client", kCaption, UpgradeBoxIcon::kNone);
        }
    }
    uint32_t hostLength = 0;
    SockPort port;
    SockAddr address;
    // 21 is the standard FTP control port, passed as the default. Only the first hostLength
    // characters are resolved, so a port in the setting is not taken for part of the host name.
    if (!SockLib::SplitHostPort(m_settings.server.c_str(), static_cast<int32_t>(m_settings.server.size()), hostLength,
                                port, SockPort::FromHost(21)) ||
        port.value == 0 || !address.Resolve(m_settings.server.substr(0, hostLength).c_str(), port))
        return false;

    m_view.SetStatus("Establishing connection...");
    const uint32_t t = m_timings.controlTimeoutMs;
    // Each attempt gets a fresh session. It stays in m_session even if connecting fails, and
    // Finish closes it.
    m_session = std::make_unique<FtpSession>(t, t, t);
    m_session->SetServer(address);
    m_session->SetUser(TString(m_settings.userName));
    m_session->SetPassword(TString(m_settings.password));
    m_session->SetAccount(TString());
    m_session->SetTransferMode(FtpSession::kPassive);
    m_session->SetDataWaits(FtpSession::kDataConnectWait, m_timings.dataReceiveWaitMs);
    // Attached before Connect, so that a cancel can also end the wait for the connection.
    m_session->SetCancelEvent(&m_cancel);
    if (!m_session->Connect() || m_session->State() != FtpSession::kLoggedIn)
        return false;
    // Binary type: in FTP's ASCII type line ends may be converted, which would corrupt the gzip
    // data.
    if (!m_session->Command(kFtpType, "I")) {
        m_session->Close();
        return false;
    }
    return true;
}

bool CUpgradeThread::FetchList()
{
    if (!CleanClientInfo(m_commandLine.clientInfo)) {
        Log("Client information not supplied");
        return false;
    }
    const std::string local = m_base + "/" + kTempFolder + "/" + kListName;
    if (!MakeParentFolders(local)) {
        Log("Create \"upgrtemp\" directory failed");
        return false;
    }
    const std::string remote = Remote(std::string(kListName) + ".gz");
    // The bound is for the compressed form: 16777216 + 16384 + 1024 = 16794624 bytes. A partial
    // file is deleted on failure.
    if (!m_session->RetrieveToFile(TString(remote), local + ".gz", GzipBound(kMaxListSize))) {
        ::unlink((local + ".gz").c_str());
        Log("FTP retrieve file 'upgrinfo.txt' failed");
        return false;
    }
    return true;
}

bool CUpgradeThread::UnpackList()
{
    // zlib's own rule; an update of the library within its major version is fine.
    if (!ZlibVersionMatches(zlibVersion()))
        return false;
    const std::string local = m_base + "/" + kTempFolder + "/" + kListName;
    const std::string name = std::string(kTempFolder) + "/" + kListName;
    const InstallResult result = InstallGzip(local + ".gz", local, std::string(), kMaxListSize);
    bool ok = true;
    switch (result) {
    case InstallResult::kDone: break;
    case InstallResult::kGzOpen:
        Log(UnzipText(name, "gzopen"));
        ok = false;
        break;
    case InstallResult::kGzRead:
    case InstallResult::kDigest:
        Log(UnzipText(name, "gzread"));
        ok = false;
        break;
    case InstallResult::kWrite:
        Log(UnzipText(name, "open/write"));
        ok = false;
        break;
    }
    // Deleted whatever the result. After a failed gzopen the file may not exist, so that case adds
    // no second line. A failed delete is logged, which marks the run as failed, but the list is
    // still used.
    if (::unlink((local + ".gz").c_str()) != 0 && result != InstallResult::kGzOpen)
        Log(UnzipText(name, "delete"));
    return ok;
}

bool CUpgradeThread::CheckFiles()
{
    const std::string path = m_base + "/" + kTempFolder + "/" + kListName;
    std::string text;
    if (platform::ReadFile(path, text, kMaxListSize) != 0) {
        Log("Parse upgrade info file failed");
        return false;
    }
    const UpgradeList list = ParseUpgradeList(text);
    bool ok = true;
    for (const UpgradeListEntry& listed : list.entries) {
        Entry entry{listed.name, TargetOf(listed.name), listed.digest, std::string()};
        if (!IsMd5Text(entry.digest)) {
            // Without a digest nothing would vouch for what gets installed.
            Log("Parse upgrade info file failed, format unrecognized (md5)");
            ok = false;
            break;
        }
        if (entry.target.empty()) {
            Log("Parse upgrade info file failed, format unrecognized (path)");
            ok = false;
            break;
        }
        std::error_code ec;
        // The existence test comes first because ChecksumMatches logs a file it cannot open, and a
        // file that is merely missing must not make the run count as failed.
        if (std::filesystem::exists(entry.target, ec) && ChecksumMatches(listed.digest, entry))
            continue;
        // Downloads live in the temporary folder under a number, so no file of the program
        // folder (an "x.gz" beside a listed "x") is overwritten or deleted on the way.
        entry.download = m_base + "/" + kTempFolder + "/download-" + std::to_string(m_fetch.size()) + ".gz";
        // The number is the queue's size before this push, so the first download is
        // "download-0.gz" and no two entries share a file, even if a name is listed twice.
        m_fetch.push_back(std::move(entry));
    }
    // The parser's own error is looked at only if no entry was refused, so a bad list is logged
    // for one format reason.
    if (ok && list.error == UpgradeList::Error::kNoTab) {
        Log("Parse upgrade info file failed, format unrecognized (tab)");
        ok = false;
    } else if (ok && list.error == UpgradeList::Error::kUnsafePath) {
        Log("Parse upgrade info file failed, format unrecognized (path)");
        ok = false;
    }
    // The version marker goes last, so it is only installed once all else is.
    std::stable_partition(m_fetch.begin(), m_fetch.end(),
                          [](const Entry& e) { return strcasecmp(e.name.c_str(), kVersionMarker) != 0; });
    return ok;
}

// False means "fetch it", both for a different digest and for a file that cannot be read; the
// latter is also logged.
bool CUpgradeThread::ChecksumMatches(const std::string& digest, const Entry& entry)
{
    std::string hex;
    if (!FileMd5(entry.target, hex)) {
        Log("Generate checksum open failed " + entry.name);
        return false;
    }
    return hex == digest; // as listed: an upper-case digest never matches
}

bool CUpgradeThread::FetchFiles()
{
    if (m_fetch.empty())
        return true;
    const int n = static_cast<int>(m_fetch.size());
    m_view.ResetBar(UpgradeBar::kDownload);
    m_view.SetRange(UpgradeBar::kDownload, n);
    for (int i = 1; i <= n; ++i) {
        if (m_cancel.IsSet())
            return false;
        const Entry& entry = m_fetch[static_cast<size_t>(i - 1)];
        m_view.SetStatus(entry.name);
        char percent[32];
        // Counts the file being started: with three files it shows 33, 66 and 100, the last while
        // that download is still running.
        std::snprintf(percent, sizeof percent, "(%d%%)", i * 100 / n);
        m_view.SetPercent(percent);
        m_view.StepBar(UpgradeBar::kDownload);

        const std::string remote = Remote(entry.name + ".gz");
        // Makes the folders for the target, not for the download, so they exist by the time Unpack
        // installs the file.
        if (!MakeParentFolders(entry.target)) {
            Log("Create directory " + entry.name + " failed");
            return false;
        }
        if (!m_session->RetrieveToFile(TString(remote), entry.download, m_fileDownloadBound)) {
            ::unlink(entry.download.c_str());
            Log("FTP retrieve file failed " + remote);
            // One failed download ends the upgrade before anything is installed, since unpacking
            // starts only after all downloads succeeded. Finish deletes those already made.
            return false;
        }
        // Added only after a complete download, so UnpackFiles never meets an entry whose file was
        // not fetched.
        m_fetched.push_back(entry);
        if (i < n) // spaces the downloads out: none follows the last
            Pause(m_timings.downloadPauseMs);
    }
    return true;
}

bool CUpgradeThread::Unpack(const Entry& entry)
{
    const InstallResult result = InstallGzip(entry.download, entry.target, entry.digest, kMaxFileSize);
    switch (result) {
    case InstallResult::kDone: break;
    case InstallResult::kGzOpen: Log(UnzipText(entry.name, "gzopen")); break;
    case InstallResult::kGzRead: Log(UnzipText(entry.name, "gzread")); break;
    case InstallResult::kWrite: Log(UnzipText(entry.name, "open/write")); break;
    case InstallResult::kDigest: Log(UnzipText(entry.name, "md5")); break;
    }
    // The download goes even when installing failed. A failed delete is logged but does not change
    // the result, so it does not hold back the version marker.
    if (::unlink(entry.download.c_str()) != 0 && result != InstallResult::kGzOpen)
        Log(UnzipText(entry.name, "delete"));
    return result == InstallResult::kDone;
}

bool CUpgradeThread::UnpackFiles()
{
    if (m_fetched.empty())
        return true;
    if (!ZlibVersionMatches(zlibVersion()))
        return false;
    m_view.ResetBar(UpgradeBar::kInstall);
    m_view.SetRange(UpgradeBar::kInstall, static_cast<int>(m_fetched.size()));
    bool all = true;
    for (const Entry& entry : m_fetched) {
        const bool marker = strcasecmp(entry.name.c_str(), kVersionMarker) == 0;
        // CheckFiles put the marker last, so "all" already covers the other files here. If one of
        // three files fails its MD5, the other two are installed but the marker's download is
        // dropped. The loop goes on after a cancel to delete the remaining downloads.
        if (m_cancel.IsSet() || (marker && !all)) {
            ::unlink(entry.download.c_str());
            all = false;
            continue;
        }
        m_view.SetStatus(entry.name);
        m_view.StepBar(UpgradeBar::kInstall);
        if (!Unpack(entry))
            all = false; // the others still go in; the marker does not
    }
    return all;
}

void CUpgradeThread::Finish()
{
    // Downloads that were never unpacked (a later one failed, or a cancel) go too.
    for (const Entry& entry : m_fetched)
        ::unlink(entry.download.c_str());
    // Entries already unpacked have no download left, so the deletes above ignore their result.
    m_fetch.clear();
    m_fetched.clear();
    // Null when no attempt got as far as creating a session, for instance because the host did not
    // resolve.
    if (m_session)
        m_session->Close();
    m_log.Close();
    m_view.Finished(m_failed.load());
    // Set last, so whoever WaitFinished releases finds the log closed and the view already told.
    m_finished.Set();
}
