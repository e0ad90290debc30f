#include "platform/sys/last_error.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(LastError, MapsErrnoToTheCodesCallersCompare)
{
    const struct {
        int err;
        uint32_t code;
    } rows[] = {
        {0, 0},         {EAGAIN, 10035},      {ECONNRESET, 10054}, {ETIMEDOUT, 10060},
        {ECONNREFUSED, 10061}, {EEXIST, 183}, {ENOENT, 2},        {EACCES, 5},
        {EPIPE, 109},   {EINPROGRESS, 10036}, {12345, 31},
    };
    for (const auto& r : rows)
        EXPECT_EQ(platform::ErrorFromErrno(r.err), r.code) << "errno " << r.err;
}

TEST(LastError, IsPerThread)
{
    platform::SetLastError(183);
    uint32_t seen = 1;
    std::thread([&] {
        seen = platform::GetLastError();
        platform::SetLastErrorFromErrno(ECONNREFUSED);
    }).join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(platform::GetLastError(), 183u);
}

TEST(LastError, EveryCodeHasAText)
{
    EXPECT_EQ(platform::ErrorText(10061), "No connection could be made because the target machine actively refused it.");
    EXPECT_EQ(platform::ErrorText(99999), "Unknown error 99999.");
}

} // namespace
