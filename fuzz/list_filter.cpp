// One filter term over one text: the operation byte, two 32-bit numbers, an operand of up to
// 255 bytes (its length first) and the rest as the text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "lobby/core/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 10)
        return 0;
    const int operation = static_cast<int8_t>(data[0]);
    int32_t first, second;
    std::memcpy(&first, data + 1, 4);
    std::memcpy(&second, data + 5, 4);
    const size_t operandLength = std::min<size_t>(data[9], size - 10);
    const std::string operand(reinterpret_cast<const char*>(data + 10), operandLength);
    const std::string text(reinterpret_cast<const char*>(data + 10 + operandLength), size - 10 - operandLength);

    CExpItem item;
    item.Set(operation, operand.c_str(), first, second);
    const bool accepts = item.Matches(text.c_str());
    Check(item.Matches(TString(text)) == accepts);
    if (operation == CExpItem::kNone)
        Check(accepts);
    else if (std::strlen(text.c_str()) > CExpItem::kMaxText || text.empty() || text[0] == 0)
        Check(!accepts);

    CExpression filter;
    filter.Term(0).Set(operation, operand.c_str(), first, second);
    const TString column(text);
    Check(filter.Matches({&column, 1}) == accepts);
    return 0;
}
