#pragma once
// The account's own pages: password and support, modal over the frame's box owner.
#include <functional>
#include <utility>

#include "shell/community_tools.h"

class AccountPageTools final : public CommunityAccountPages {
public:
    explicit AccountPageTools(std::function<ui::Window*()> owner) : m_owner(std::move(owner)) {}

    void RunChangePassword() override;
    void RunSupportDialog() override;

private:
    std::function<ui::Window*()> m_owner;
};
