#pragma once
// Whether two dictionaries hold the same entries in the same order.
#include "framework/dict.h"

inline bool SameFields(const CDict& a, const CDict& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!(i->first == j->first) || !(i->second == j->second))
            return false;
    return true;
}
