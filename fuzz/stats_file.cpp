// A statistics file as found on disk: whatever is read survives a save and a new load.
#include <cstdint>
#include <string>

#include "community/core/stats_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string image(reinterpret_cast<const char*>(data), size);
    const auto records = CGameStatsFile::ReadRecords(image);
    std::array<uint8_t, 4> choices{};
    for (size_t i = 0; i < choices.size() && 8 + i < size; ++i)
        choices[i] = data[8 + i];
    const std::string saved = CGameStatsFile::Image(records, choices);
    Check(saved.size() == (records.empty() ? kStatsHeaderSize : 12 + kStatsRecordStride * records.size() - 116));
    Check(CGameStatsFile::ReadRecords(saved) == records);
    for (const auto& [key, record] : records)
        Check(!key.empty() && key.size() <= kStatsCodeSize && key == record.Code());
    return 0;
}
