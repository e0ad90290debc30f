/*
 * Keeps each hive's keys and values in memory, loads them from the file on first use and writes
 * them back on Save. ConfigKey is a handle that names one key in a store, passes calls on to it
 * and saves on Close when something was changed through it. Two counters track unsaved work:
 * changes raise m_version, and Save records the version it wrote. Opening or creating a key first
 * rereads a file that has changed on disk, unless memory holds unsaved changes. Where both mutexes
 * are needed, m_saveMutex is taken before m_mutex.
 */
#include "platform/sys/config_store.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_io.h"

#include "platform/sys/folders.h"
#include "platform/sys/last_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr uint32_t kNotFound = 2;
constexpr uint32_t kAccessDenied = 5;
constexpr uint32_t kNoMoreItems = 259;
constexpr uint32_t kKeyDeleted = 1018;
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

std::mutex g_reporterMutex;
ConfigStore::DamageReporter g_reporter;

// Runs the reporter with g_reporterMutex held, and the load that calls this also holds the store's
// m_mutex. A reporter must therefore not call SetDamageReporter or use the same store, or it would
// deadlock.
void ReportDamage(const std::string& file, const std::string& reason)
{
    std::lock_guard lock(g_reporterMutex);
    if (g_reporter)
        g_reporter(file, reason);
    else
        std::fprintf(stderr, "config store: %s is damaged (%s); kept what could be read\n", file.c_str(),
                     reason.c_str());
}

// Components separated by single backslashes, none at either end.
bool IsNormalKey(std::string_view key)
{
    return key.empty() || (key.front() != '\\' && key.back() != '\\' && key.find("\\\\") == key.npos);
}

std::string NormalizeKey(const std::string& key)
{
    if (IsNormalKey(key))
        return key;
    std::string out;
    out.reserve(key.size());
    for (size_t at = 0; at < key.size();) {
        // The last component has no backslash after it, so the end of the string stands in for
        // one.
        const size_t slash = std::min(key.find('\\', at), key.size());
        if (slash > at) {
            if (!out.empty())
                out += '\\';
            out.append(key, at, slash - at);
        }
        at = slash + 1;
    }
    return out;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The backslash test keeps siblings apart: A\B\C is below A\B, but A\BC is not. A key is not below
// itself, except that an empty parent matches everything.
bool IsBelow(const std::string& key, const std::string& parent)
{
    if (parent.empty())
        return true;
    return key.size() > parent.size() && key[parent.size()] == '\\' &&
           strncasecmp(key.data(), parent.data(), parent.size()) == 0;
}

ConfigValue* FindValue(ConfigKeyData& key, const std::string& name)
{
    for (auto& v : key.values)
        if (SameName(v.name, name))
            return &v;
    return nullptr;
}

// Folds duplicate keys and values (a hand-edited file may hold them): the last one wins.
std::vector<ConfigKeyData> Merge(std::vector<ConfigKeyData> in)
{
    std::vector<ConfigKeyData> out;
    for (auto& key : in) {
        key.path = NormalizeKey(key.path);
        auto it =
            std::find_if(out.begin(), out.end(), [&](const ConfigKeyData& k) { return SameName(k.path, key.path); });
        if (it == out.end()) {
            out.push_back({key.path, {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = out.end() - 1;
        }
        for (auto& v : key.values) {
            if (ConfigValue* old = FindValue(*it, v.name))
                old->data = std::move(v.data);
            else
                it->values.push_back(std::move(v));
        }
    }
    return out;
}

} // namespace

// Touches no file; loading waits for the first call that needs the keys.
ConfigStore::ConfigStore(std::string path, bool readOnly) : m_path(std::move(path)), m_readOnly(readOnly)
{}

// Last chance to write unsaved changes. The result is dropped, so call Save beforehand where a
// failure matters.
ConfigStore::~ConfigStore()
{
    Save();
}

namespace {
struct Hives {
    std::mutex mutex;
    std::unique_ptr<ConfigStore> user;
    std::unique_ptr<ConfigStore> machine;
};
Hives& TheHives()
{
    // Built on first use and destroyed at normal exit, when the stores' destructors save what is
    // left.
    static Hives hives;
    return hives;
}
} // namespace

// The mutex makes sure two threads can't create the same store twice. The path is fixed at
// creation, so a program folder set later has no effect on an existing machine store.
ConfigStore& ConfigStore::ForHive(Hive hive)
{
    Hives& h = TheHives();
    std::lock_guard lock(h.mutex);
    auto& user = h.user;
    auto& machine = h.machine;
    if (hive == Hive::User) {
        if (!user)
            user = std::make_unique<ConfigStore>(ConfigFolder() + "/user.conf", false);
        return *user;
    }
    if (!machine)
        machine = std::make_unique<ConfigStore>(ProgramFolder() + "/machine.conf", true);
    return *machine;
}

// Destroying a store saves it to its old path first. References from ForHive and keys still open
// on these stores become dangling, so close the keys before this call.
void ConfigStore::ForgetHivesForTesting()
{
    Hives& h = TheHives();
    std::lock_guard lock(h.mutex);
    h.user.reset();
    h.machine.reset();
}

// An empty function brings back the stderr message.
void ConfigStore::SetDamageReporter(DamageReporter reporter)
{
    std::lock_guard lock(g_reporterMutex);
    g_reporter = std::move(reporter);
}

// A missing file gives the default stamp, whose size of -1 no real file has. Device and inode are
// part of it because an atomic save puts a new file in place, which size and time alone might not
// show.
ConfigStore::FileStamp ConfigStore::StampOf() const
{
    struct stat st {};
    if (stat(m_path.c_str(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The common case needs only the shared lock. That lock can't be upgraded, so m_loaded is tested
// again under the exclusive one: another thread may have loaded in between.
void ConfigStore::EnsureLoaded()
{
    {
        std::shared_lock lock(m_mutex);
        if (m_loaded)
            return;
    }
    std::unique_lock lock(m_mutex);
    if (!m_loaded)
        LoadLocked();
}

void ConfigStore::RefreshIfChanged()
{
    std::unique_lock lock(m_mutex);
    // Unsaved changes block the reload, which would discard them.
    if (!m_loaded || (m_version == m_savedVersion && StampOf() != m_stamp))
        LoadLocked();
}

// The caller holds m_mutex exclusively. m_loaded is set even when reading fails, so EnsureLoaded
// does not try again and report the same damage on each access.
void ConfigStore::LoadLocked()
{
    m_loaded = true;
    m_keys.clear();
    m_stamp = {};
    // Equal counters mean that memory matches the file and Save has nothing to do.
    m_savedVersion = ++m_version;

    const int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return; // no file yet: an empty hive
    struct stat st {};
    std::string text;
    std::string damage;
    if (fd < 0) {
        // Out of descriptors, a loop of links...: a later save must not replace settings
        // that were never read, so the file is set aside like an unreadable one.
        damage = "cannot be opened";
    } else if (fstat(fd, &st) != 0) {
        damage = "cannot be read";
    } else if (st.st_size > kMaxFileSize) {
        damage = "file too large";
    } else {
        // Taken from the open descriptor, so it describes the file being read. If another process
        // renames a new one over it meanwhile, the next StampOf differs and causes a reload.
        m_stamp = {st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
        char buf[65536];
        for (;;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                damage = "cannot be read";
            if (n <= 0)
                break;
            text.append(buf, static_cast<size_t>(n));
            // Checked again while reading because the file may have grown since fstat.
            if (text.size() > static_cast<size_t>(kMaxFileSize)) {
                damage = "file too large";
                break;
            }
        }
    }
    if (fd >= 0)
        close(fd);

    // Text from a failed or oversized read is not parsed, since part of a file could pass for the
    // whole; the hive then starts empty.
    if (damage.empty()) {
        ConfigParse parsed = ParseConfig(text);
        m_keys = Merge(std::move(parsed.keys));
        damage = parsed.damage;
    }
    if (damage.empty())
        return;

    ReportDamage(m_path, damage);
    // A read-only store uses what was recovered in memory and leaves the file where it is.
    if (m_readOnly)
        return;
    // Keep the damaged file for inspection and put what was recovered in its place.
    rename(m_path.c_str(), DamagedFileName(m_path).c_str());
    // Calls WriteFile and not Save, which would lock m_mutex a second time. The new stamp keeps
    // the next refresh from taking this write for another process's. If writing fails, the raised
    // version lets a later Save try again.
    if (WriteFile(SerializeConfig(m_keys)) == 0)
        m_stamp = StampOf();
    else
        ++m_version; // still unsaved
}

// Creates the folder if needed and returns 0 or a last-error code. It takes no lock and leaves the
// version counters to the caller.
uint32_t ConfigStore::WriteFile(const std::string& text)
{
    if (!MakeFolders(FolderOf(m_path)))
        return ErrorFromErrno(errno ? errno : EACCES);
    const int err = WriteFileAtomically(m_path, text, 0600, FileMode::Set);
    return err ? ErrorFromErrno(err) : 0;
}

// Copies the state as text under a shared lock, then writes without m_mutex, so slow disk work
// holds up neither readers nor writers. m_saveMutex keeps an older copy from landing on top of a
// newer one.
uint32_t ConfigStore::Save()
{
    std::lock_guard saving(m_saveMutex);
    std::string text;
    uint64_t version = 0;
    {
        std::shared_lock lock(m_mutex);
        if (!m_loaded || m_version == m_savedVersion)
            return 0;
        if (m_readOnly)
            return kAccessDenied;
        text = SerializeConfig(m_keys);
        version = m_version;
    }
    const uint32_t rc = WriteFile(text);
    if (rc == 0) {
        std::unique_lock lock(m_mutex);
        // Records the version that was written, not the current one. If a change moves 7 to 8
        // during the write, 7 is stored and the store stays dirty.
        m_savedVersion = version;
        m_stamp = StampOf();
    }
    return rc;
}

// Does not load the file; before loading both counters are 0, which reads as clean.
bool ConfigStore::Dirty()
{
    std::shared_lock lock(m_mutex);
    return m_version != m_savedVersion;
}

// The caller holds m_mutex. The pointer leads into m_keys, so it must not be used after the lock
// is released or a key is added or erased.
ConfigKeyData* ConfigStore::FindKeyLocked(const std::string& key)
{
    // Every value read looks its key up; most name it in normal form already, so no copy then.
    const bool normal = IsNormalKey(key);
    const std::string copy = normal ? std::string() : NormalizeKey(key);
    const std::string& norm = normal ? key : copy;
    for (auto& k : m_keys)
        if (SameName(k.path, norm))
            return &k;
    return nullptr;
}

// The root exists even without an entry in m_keys; SetValue adds one when it is first needed.
bool ConfigStore::KeyExists(const std::string& key)
{
    EnsureLoaded();
    std::shared_lock lock(m_mutex);
    return NormalizeKey(key).empty() || FindKeyLocked(key) != nullptr;
}

uint32_t ConfigStore::CreateKey(const std::string& key)
{
    if (m_readOnly)
        return kAccessDenied;
    EnsureLoaded();
    const std::string norm = NormalizeKey(key);
    std::unique_lock lock(m_mutex);
    // Every level exists on its own, as in a registry, so a parent can be opened too.
    size_t pos = 0;
    // For A\B\C the levels are A, A\B and A\B\C; at the last one find returns npos and substr
    // takes the whole path. Levels already there keep their spelling and don't raise the version.
    while (pos != std::string::npos && !norm.empty()) {
        pos = norm.find('\\', pos + 1);
        const std::string level = norm.substr(0, pos);
        if (!FindKeyLocked(level)) {
            m_keys.push_back({level, {}});
            ++m_version;
        }
    }
    return 0;
}

uint32_t ConfigStore::DeleteKey(const std::string& key)
{
    if (m_readOnly)
        return kAccessDenied;
    EnsureLoaded();
    const std::string norm = NormalizeKey(key);
    std::unique_lock lock(m_mutex);
    // The root skips this test, and since everything is below it, deleting it empties the hive.
    if (!norm.empty() && !FindKeyLocked(norm))
        return kNotFound;
    std::erase_if(m_keys, [&](const ConfigKeyData& k) { return SameName(k.path, norm) || IsBelow(k.path, norm); });
    ++m_version;
    return 0;
}

// Copies the data while the lock is held. A missing key and a missing value give the same code,
// and out is then left alone.
uint32_t ConfigStore::GetValue(const std::string& key, const std::string& name, std::string& out)
{
    EnsureLoaded();
    std::shared_lock lock(m_mutex);
    ConfigKeyData* k = FindKeyLocked(key);
    const ConfigValue* v = k ? FindValue(*k, name) : nullptr;
    if (!v)
        return kNotFound;
    out = v->data;
    return 0;
}

// Does not create a missing key: it returns the key-deleted code, as a handle can outlive its key.
// Only the root gets its entry here. Setting equal data still marks the store dirty.
uint32_t ConfigStore::SetValue(const std::string& key, const std::string& name, const std::string& data)
{
    if (m_readOnly)
        return kAccessDenied;
    EnsureLoaded();
    std::unique_lock lock(m_mutex);
    ConfigKeyData* k = FindKeyLocked(key);
    if (!k) {
        if (!NormalizeKey(key).empty())
            return kKeyDeleted;
        m_keys.push_back({"", {}});
        k = &m_keys.back();
    }
    if (ConfigValue* v = FindValue(*k, name))
        v->data = data;
    else
        k->values.push_back({name, data});
    ++m_version;
    return 0;
}

uint32_t ConfigStore::DeleteValue(const std::string& key, const std::string& name)
{
    if (m_readOnly)
        return kAccessDenied;
    EnsureLoaded();
    std::unique_lock lock(m_mutex);
    ConfigKeyData* k = FindKeyLocked(key);
    if (!k)
        return NormalizeKey(key).empty() ? kNotFound : kKeyDeleted;
    const auto n = std::erase_if(k->values, [&](const ConfigValue& v) { return SameName(v.name, name); });
    if (n == 0)
        return kNotFound;
    ++m_version;
    return 0;
}

// The index is the current position in the list. Deleting the value at 0 moves the one at 1 down
// to 0, so a loop that deletes while enumerating must not advance after a deletion.
uint32_t ConfigStore::EnumValue(const std::string& key, uint32_t index, std::string& name, std::string& data)
{
    EnsureLoaded();
    std::shared_lock lock(m_mutex);
    ConfigKeyData* k = FindKeyLocked(key);
    if (!k)
        return NormalizeKey(key).empty() ? kNoMoreItems : kKeyDeleted;
    if (index >= k->values.size())
        return kNoMoreItems;
    name = k->values[index].name;
    data = k->values[index].data;
    return 0;
}

// ---- ConfigKey ----

ConfigKey::ConfigKey(ConfigKey&& other) noexcept
    : m_store(other.m_store), m_path(std::move(other.m_path)), m_write(other.m_write), m_changed(other.m_changed)
{
    // Leaves the source closed, so its destructor won't save for changes this handle now answers
    // for.
    other.m_store = nullptr;
    other.m_changed = false;
}

ConfigKey& ConfigKey::operator=(ConfigKey&& other) noexcept
{
    // Without this test, assigning a key to itself would close it. Close comes first so that
    // changes made through the old key are saved.
    if (this != &other) {
        Close();
        m_store = other.m_store;
        m_path = std::move(other.m_path);
        m_write = other.m_write;
        m_changed = other.m_changed;
        other.m_store = nullptr;
        other.m_changed = false;
    }
    return *this;
}

ConfigKey::~ConfigKey()
{
    Close();
}

uint32_t ConfigKey::Open(Hive hive, const std::string& path, bool write)
{
    return Open(ConfigStore::ForHive(hive), path, write);
}

// Closes first, so after a failure the handle is closed and no longer on its earlier key. The
// store is not owned and must outlive the handle. Refreshing before the lookup finds keys another
// process has added.
uint32_t ConfigKey::Open(ConfigStore& store, const std::string& path, bool write)
{
    Close();
    if (write && store.ReadOnly())
        return kAccessDenied;
    store.RefreshIfChanged();
    if (!store.KeyExists(path))
        return kNotFound;
    m_store = &store;
    m_path = path;
    m_write = write;
    return 0;
}

uint32_t ConfigKey::Create(Hive hive, const std::string& path)
{
    return Create(ConfigStore::ForHive(hive), path);
}

uint32_t ConfigKey::Create(ConfigStore& store, const std::string& path)
{
    Close();
    if (store.ReadOnly())
        return kAccessDenied;
    store.RefreshIfChanged();
    if (const uint32_t rc = store.CreateKey(path); rc != 0)
        return rc;
    m_store = &store;
    m_path = path;
    m_write = true;
    // Makes Close save a new key even if no value is set in it. Dirty covers the whole store, so
    // changes pending from other handles also set this.
    m_changed = store.Dirty();
    return 0;
}

uint32_t ConfigKey::QueryValue(const std::string& name, std::string& out) const
{
    if (!m_store)
        return 6; // invalid handle
    return m_store->GetValue(m_path, name, out);
}

uint32_t ConfigKey::SetValue(const std::string& name, const std::string& data)
{
    if (!m_store)
        return 6;
    if (!m_write)
        return kAccessDenied;
    const uint32_t rc = m_store->SetValue(m_path, name, data);
    // Once set, the flag survives a later call that fails, so earlier changes are still saved.
    m_changed = m_changed || rc == 0;
    return rc;
}

uint32_t ConfigKey::DeleteValue(const std::string& name)
{
    if (!m_store)
        return 6;
    if (!m_write)
        return kAccessDenied;
    const uint32_t rc = m_store->DeleteValue(m_path, name);
    m_changed = m_changed || rc == 0;
    return rc;
}

uint32_t ConfigKey::EnumValue(uint32_t index, std::string& name, std::string& data) const
{
    if (!m_store)
        return 6;
    return m_store->EnumValue(m_path, index, name, data);
}

// Saves the whole store, not just this key. After a failure m_changed stays set, so another Flush
// or Close tries again.
uint32_t ConfigKey::Flush()
{
    if (!m_store)
        return 6;
    if (!m_changed)
        return 0;
    const uint32_t rc = m_store->Save();
    if (rc == 0)
        m_changed = false;
    return rc;
}

// Drops the result of Save; call Flush first to learn of a failure. A second Close does nothing,
// as m_store is null by then.
void ConfigKey::Close()
{
    if (m_store && m_changed)
        m_store->Save();
    m_store = nullptr;
    m_changed = false;
    m_path.clear();
}

} // namespace platform
