#pragma once
// The settings store in the registry's place: one file per hive holding keys ("A\B\C") with
// named string values. Key paths and value names compare case-insensitively (ASCII); values
// enumerate in the order they were first set. Codes returned are the last-error codes
// (0 done, 2 not found, 5 access denied, 259 no more items, 1018 key deleted, ...).
//
// The user hive lives in $XDG_CONFIG_HOME/ferrowpoker/user.conf; the machine hive is
// machine.conf beside the program and is never written. Changes stay in memory until
// Save (a key handle saves when flushed or closed). Saves are atomic: a temporary file is
// written with mode 0600, synced and renamed over the old one, so readers in other
// processes see the old file or the new one, never a half-written one. A damaged file is
// reported, renamed aside (".damaged-<time>") and whatever could be read from it is kept.
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/sys/config_format.h"

namespace platform {

enum class Hive { User, Machine };

class ConfigStore {
public:
    ConfigStore(std::string path, bool readOnly);
    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;
    ~ConfigStore();

    // The process-wide store of a hive, created on first use from the folders of that time.
    static ConfigStore& ForHive(Hive hive);
    // Tests move the folders between cases; the next use opens the stores where they now are.
    static void ForgetHivesForTesting();

    using DamageReporter = std::function<void(const std::string& file, const std::string& reason)>;
    // Called for every damaged file found; the default writes one line to stderr.
    static void SetDamageReporter(DamageReporter reporter);

    const std::string& Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }

    bool KeyExists(const std::string& key);
    uint32_t CreateKey(const std::string& key);
    uint32_t DeleteKey(const std::string& key); // with every key below it
    uint32_t GetValue(const std::string& key, const std::string& name, std::string& out);
    uint32_t SetValue(const std::string& key, const std::string& name, const std::string& data);
    uint32_t DeleteValue(const std::string& key, const std::string& name);
    uint32_t EnumValue(const std::string& key, uint32_t index, std::string& name, std::string& data);

    uint32_t Save();
    bool Dirty();
    // Rereads the file when another process has replaced it and nothing here is unsaved.
    void RefreshIfChanged();

private:
    struct FileStamp {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = -1;
        int64_t mtimeNs = -1;
        bool operator==(const FileStamp&) const = default;
    };

    void EnsureLoaded();
    void LoadLocked();
    FileStamp StampOf() const;
    ConfigKeyData* FindKeyLocked(const std::string& key);
    uint32_t WriteFile(const std::string& text);

    const std::string m_path;
    const bool m_readOnly;
    std::shared_mutex m_mutex; // guards everything below
    std::mutex m_saveMutex; // one save at a time; readers go on meanwhile
    bool m_loaded = false;
    std::vector<ConfigKeyData> m_keys;
    uint64_t m_version = 0;
    uint64_t m_savedVersion = 0;
    FileStamp m_stamp;
};

// An open key, the counterpart of a registry key handle. Move-only; closing saves what was
// changed through it.
class ConfigKey {
public:
    ConfigKey() = default;
    ConfigKey(const ConfigKey&) = delete;
    ConfigKey& operator=(const ConfigKey&) = delete;
    ConfigKey(ConfigKey&& other) noexcept;
    ConfigKey& operator=(ConfigKey&& other) noexcept;
    ~ConfigKey();

    // Opens an existing key (2 when missing; 5 when write access is asked of a read-only hive).
    uint32_t Open(Hive hive, const std::string& path, bool write);
    uint32_t Open(ConfigStore& store, const std::string& path, bool write);
    // Opens the key for writing, creating it when missing.
    uint32_t Create(Hive hive, const std::string& path);
    uint32_t Create(ConfigStore& store, const std::string& path);

    bool IsOpen() const { return m_store != nullptr; }

    uint32_t QueryValue(const std::string& name, std::string& out) const;
    uint32_t SetValue(const std::string& name, const std::string& data);
    uint32_t DeleteValue(const std::string& name);
    uint32_t EnumValue(uint32_t index, std::string& name, std::string& data) const;
    uint32_t Flush();
    void Close();

private:
    ConfigStore* m_store = nullptr;
    std::string m_path;
    bool m_write = false;
    bool m_changed = false;
};

} // namespace platform
