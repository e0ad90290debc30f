/*
 * Stores each distinct text once and builds each code's name from that copy. Map nodes stay put,
 * so returned references hold while the pool lives.
 */
#include "lobby/core/text_pool.h"

#include "shared/game_names.h"

const TString& TextPool::Get(std::string_view text)
{
    const auto it = m_texts.find(text);
    if (it != m_texts.end())
        return it->second;
    TString kept(text);
    const std::string_view key(kept.c_str(), kept.length());
    return m_texts.emplace(key, std::move(kept)).first->second;
}

const TString& TextPool::GameName(std::string_view code)
{
    if (m_lastName && code == m_lastCode)
        return *m_lastName;
    const TString& key = Get(code);
    const std::string_view view(key.c_str(), key.length());
    auto it = m_names.find(view);
    if (it == m_names.end())
        it = m_names.emplace(view, GetGameName(key, false)).first;
    // Views the pooled key, as the caller's characters may be gone by the next call.
    m_lastCode = view;
    m_lastName = &it->second;
    return it->second;
}
