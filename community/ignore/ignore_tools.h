/*
 * Puts the stored list behind the shell's ignore-list interface. The list is only forward declared
 * here, so the constructor and destructor need a file that sees its full type.
 */
#pragma once
// The players whose chat is not shown: the stored list and its dialog.
#include <memory>
#include <string_view>

#include "shell/community_tools.h"

class IgnoreList;
namespace platform {
class ConfigStore;
}

class IgnoreTools final : public CommunityIgnoreList {
public:
    IgnoreTools(platform::ConfigStore& user, platform::ConfigStore& machine);
    ~IgnoreTools() override;
    IgnoreTools(const IgnoreTools&) = delete;
    IgnoreTools& operator=(const IgnoreTools&) = delete;

    bool IsPlayerIgnored(std::string_view name) const override;
    void AddIgnoredPlayer(std::string_view name) override;
    void RemoveIgnoredPlayer(std::string_view name) override;
    void RunIgnoreListDialog() override;
    // The reference holds as long as this object lives.
    IgnoreList& List() { return *m_list; }

private:
    std::unique_ptr<IgnoreList> m_list;
};
