/*
 * Checks that errno values map to fixed numeric codes, that the last error belongs to the thread
 * that set it, and that each listed code has a text no other listed code shares. The final loop
 * ties the first and last of these together by looking mapped errno values up in the list of
 * codes.
 */
#include "platform/sys/last_error.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>

namespace {

TEST(LastError, MapsErrnoToTheCodesCallersCompare)
{
    // Zero stays zero, and 12345, which is no errno value, falls back to 31.
    const struct {
        int err;
        uint32_t code;
    } rows[] = {
        {0, 0},      {EAGAIN, 10035}, {ECONNRESET, 10054}, {ETIMEDOUT, 10060},   {ECONNREFUSED, 10061}, {EEXIST, 183},
        {ENOENT, 2}, {EACCES, 5},     {EPIPE, 109},        {EINPROGRESS, 10036}, {12345, 31},
    };
    for (const auto& r : rows)
        EXPECT_EQ(platform::ErrorFromErrno(r.err), r.code) << "errno " << r.err;
}

TEST(LastError, IsPerThread)
{
    platform::SetLastError(183);
    // Starts at 1, so the 0 seen later must have been read in the new thread.
    uint32_t seen = 1;
    std::thread([&] {
        seen = platform::GetLastError();
        platform::SetLastErrorFromErrno(ECONNREFUSED);
    }).join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(platform::GetLastError(), 183u);
}

TEST(LastError, EveryCodeHasATextOfItsOwn)
{
    const std::string unknown = platform::ErrorText(99999);
    EXPECT_EQ(unknown, "Unknown error 99999.");
    std::set<uint32_t> codes;
    std::map<std::string, uint32_t> texts;
    for (const uint32_t code : platform::KnownErrorCodes()) {
        EXPECT_TRUE(codes.insert(code).second) << code << " is listed twice";
        const std::string text = platform::ErrorText(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.rfind("Unknown error", 0), std::string::npos) << code;
        // On a duplicate text emplace keeps the earlier entry, so at->second names the code that
        // had it first.
        const auto [at, fresh] = texts.emplace(text, code);
        EXPECT_TRUE(fresh) << code << " and " << at->second << " share \"" << text << "\"";
    }
    EXPECT_EQ(platform::ErrorText(10061),
              "No connection could be made because the target machine actively refused it.");
    // Whatever errno a call leaves maps to a code with a text of its own.
    for (int err = 0; err < 200; ++err)
        EXPECT_EQ(codes.count(platform::ErrorFromErrno(err)), 1u) << "errno " << err;
}

} // namespace
