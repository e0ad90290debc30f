#pragma once
// The "application/x-www-form-urlencoded" encoder for bodies that table windows post.
#include "framework/tstring.h"

// text holds names and values separated by zero bytes (name, 0, value, 0, name ...). Letters,
// digits and the safe set stay; a blank becomes '+'; the odd-numbered separators become '='
// and the even-numbered ones '&'; any other byte becomes '%' and two upper-case hex digits.
// When the separators are even in number (a name without a value ends the text), '=' is
// appended: pages read the form that way.
TString FormUrlEncode(const TString& text);
