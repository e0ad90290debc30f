#include "lobby/core/text_pool.h"

#include "lobby/core/game_names.h"

const TString& TextPool::Get(std::string_view text)
{
    const auto it = m_texts.find(text);
    if (it != m_texts.end())
        return it->second;
    TString kept(text);
    const std::string_view key(kept.c_str(), kept.length());
    return m_texts.emplace(key, std::move(kept)).first->second;
}

const TString& TextPool::GameName(const TString& code)
{
    const TString& key = Get(std::string_view(code.c_str(), code.length()));
    const std::string_view view(key.c_str(), key.length());
    const auto it = m_names.find(view);
    if (it != m_names.end())
        return it->second;
    return m_names.emplace(view, GetGameName(code, false)).first->second;
}
