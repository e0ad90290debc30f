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
    const TString& GameName(const TString& code);

private:
    // Keys view the characters of the texts held.
    std::unordered_map<std::string_view, TString> m_texts;
    std::unordered_map<std::string_view, TString> m_names;
};
