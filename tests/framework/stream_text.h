#pragma once
// Text views that the stream and dictionary tests compare against.
#include <istream>
#include <string>

#include "framework/tstring.h"

// What the stream still holds, its error state cleared first.
inline std::string Rest(std::istream& in)
{
    in.clear();
    std::string rest;
    for (int c; (c = in.get()) != EOF;)
        rest.push_back(static_cast<char>(c));
    return rest;
}
