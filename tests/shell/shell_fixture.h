/*
 * Gives the shell's tests surroundings they can throw away. A temporary folder removes itself, and
 * the program folder fixture makes such a folder the process-wide one and keeps message boxes from
 * waiting for a user. The hive builder fills a config file through a writable store, then hands
 * back a read-only store on the same file. The fixture undoes its process-wide changes after a
 * test, so a later one does not inherit them.
 */
#pragma once
// Small helpers shared by the shell's tests: a temporary folder, a program folder with its
// message boxes recorded and config stores.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/tstring.h"
#include "platform/sys/config_store.h"
#include "platform/sys/folders.h"
#include "platform/ui/message_box.h"

namespace shelltest {

// Owns its folder on disk. Copies are forbidden because the first one destroyed would remove the
// folder under the other.
class TempDir {
public:
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fp-shell-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own buffer; the path is kept
        // only once the folder exists.
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = tmpl;
    }
    ~TempDir()
    {
        std::error_code ec;
        // A test may have taken away the rights to its folder, which would stop the removal. The
        // error_code forms keep the destructor from throwing.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A program folder of the test's own, with every message box recorded and answered OK.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(folder.Path());
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& r) {
            boxes.push_back(r);
            return ui::Answer::Ok;
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must be gone before the fixture is.
        ui::SetMessageBoxHook({});
        platform::SetProgramFolder("");
    }

    TempDir folder;
    std::vector<ui::MessageBoxRequest> boxes;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A machine hive (read-only) holding the given values under one key.
inline std::unique_ptr<platform::ConfigStore>
MakeMachineHive(const std::string& file, const std::string& keyPath,
                std::initializer_list<std::pair<const char*, const char*>> values)
{
    {
        // The block ends the writable store before the same file is opened read-only below.
        platform::ConfigStore writable(file, false);
        platform::ConfigKey key;
        if (key.Create(writable, keyPath) != 0)
            throw std::runtime_error("cannot create key");
        for (const auto& [name, data] : values)
            key.SetValue(name, data);
        key.Close();
    }
    return std::make_unique<platform::ConfigStore>(file, true);
}

} // namespace shelltest
