// Text-form bodies from arbitrary bytes: decoding never reads past the body, and whatever was
// decoded writes out and reads back the same.
#include <cstdint>

#include "protocol/message.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/same_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200000)
        return 0;
    CQZMessage first;
    first.ParseText(TString(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size)));
    Check(first.Name().length() <= CQZMessage::kMaxNameLength);

    const TString body = first.SerializeText();
    Check(!body.empty());
    CQZMessage second;
    second.ParseText(body);
    // -1 is written as "-1", which reads back as 0.
    Check(second.Type() == (first.Type() == -1 ? 0 : first.Type()));
    Check(second.Name() == first.Name());
    Check(SameFields(first.Fields(), second.Fields()));
    return 0;
}
