#pragma once
// One copy of each text that many rows of a list repeat (game codes, stakes, states), for one
// merge: the rows then share its storage instead of each holding its own.
#include <string_view>
#include <unordered_map>

#include "framework/tstring.h"

class TextPool {
public:
    const TString& Get(std::string_view text);
    // GetGameName(code, short), made once per code.
    const TString& GameName(std::string_view code);
    const TString& GameName(const TString& code) { return GameName(std::string_view(code.c_str(), code.length())); }

private:
    // Keys view the characters of the texts held.
    std::unordered_map<std::string_view, TString> m_texts;
    std::unordered_map<std::string_view, TString> m_names;
    // The code asked last and its name: a list's rows mostly share one code.
    std::string_view m_lastCode;
    const TString* m_lastName = nullptr;
};
