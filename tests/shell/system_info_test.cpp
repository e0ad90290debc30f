/*
 * Checks the texts built for system information, how they are queued as messages, and the helpers
 * around them. Formatting is tested with fixed inputs, while sending and measuring use the real
 * machine and so are checked by pattern only. CpuClock is tested apart with a counting probe, and
 * cookie text is parsed into a dictionary.
 */
#include "shell/system_info.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "dispatch_fakes.h"
#include "framework/dict.h"
#include "shell/cpu_clock.h"
#include "shell_fixture.h"

namespace {

TEST(SystemInfo, ItemTextsFollowTheirRules)
{
    constexpr uint64_t kMb = 1024 * 1024;
    // Both results fit rounding up to a multiple of 16: 1000 becomes 63 * 16 = 1008, and 1023
    // becomes 64 * 16 = 1024.
    EXPECT_EQ(ToStd(FormatSystemMemory(1000 * kMb)), "1008 MB");
    EXPECT_EQ(ToStd(FormatSystemMemory(1023 * kMb)), "1024 MB");
    EXPECT_EQ(ToStd(FormatCPUCount(1)), "Single CPU");
    EXPECT_EQ(ToStd(FormatCPUCount(4)), "4 CPUs");
    // The second argument gives a bit depth, the first and third give numbers of colours; with all
    // three at 0 the text is "Error".
    EXPECT_EQ(ToStd(FormatColorDepth(0, 24, 0)), "24 Bit Color");
    EXPECT_EQ(ToStd(FormatColorDepth(0, 0, 256)), "256 Colors");
    EXPECT_EQ(ToStd(FormatColorDepth(64, 0, 0)), "64 Colors");
    EXPECT_EQ(ToStd(FormatColorDepth(0, 0, 0)), "Error");
    TString os;
    EXPECT_TRUE(GetOSName(os));
    EXPECT_EQ(ToStd(os), "Unknown") << "no Windows platform of the version table";
}

TEST(SystemInfo, EachItemGoesOutUnderItsShortKey)
{
    // Has to exist before the sends, because the items are read back from its game queue.
    dispatchtest::AttachedLinks links;
    EXPECT_FALSE(SendSystemInfoItem("Nonsense"));
    EXPECT_TRUE(SendSystemInfoItem("CPUCount"));
    EXPECT_TRUE(SendSystemInfoItem("HardDriveSize"));
    auto first = links.game.Queue().PopFront();
    auto second = links.game.Queue().PopFront();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Type(), 105);
    TString key, value;
    first->Get("T", key);
    first->Get("I", value);
    EXPECT_EQ(ToStd(key), "CC");
    EXPECT_TRUE(ToStd(value) == "Single CPU" || ToStd(value).find(" CPUs") != std::string::npos) << ToStd(value);
    second->Get("T", key);
    second->Get("I", value);
    EXPECT_EQ(ToStd(key), "HS");
    EXPECT_NE(ToStd(value).find(" MB"), std::string::npos);
    // Two messages for three calls: the unknown name queued nothing.
    EXPECT_FALSE(links.game.Queue().PopFront());
}

TEST(SystemInfo, CpuSpeedIsMeasuredOffTheGuiThreadOnly)
{
    TString text;
    // The refusal must leave the speed at 0, so this call comes before the one on a worker thread.
    MeasureCPUSpeed(); // on the GUI thread: refused
    GetCPUSpeed(text);
    EXPECT_EQ(ToStd(text), "0 MHz");
    std::thread(MeasureCPUSpeed).join();
    GetCPUSpeed(text);
    EXPECT_NE(ToStd(text).find(" MHz"), std::string::npos);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_NE(ToStd(text), "0 MHz");
#endif
}

TEST(CpuClock, MeasuresOnceForAllThreadsAndNeverWhereForbidden)
{
    std::atomic<int> probes{0};
    std::atomic<bool> forbidden{true};
    // The probe's result grows with each call, so a second measurement would show as 1001 and not
    // just in the count.
    CpuClock clock([&] { return 1000 + probes.fetch_add(1); }, [&] { return forbidden.load(); });
    EXPECT_FALSE(clock.Measure());
    EXPECT_EQ(probes.load(), 0);
    EXPECT_EQ(clock.Mhz(), 0);

    // The refused attempt above must not use up the single measurement. Four threads now race for
    // it, and each has to return with the finished value.
    forbidden = false;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            EXPECT_TRUE(clock.Measure());
            EXPECT_EQ(clock.Mhz(), 1000) << "a caller that came meanwhile sees the one result";
        });
    for (std::thread& w : workers)
        w.join();
    EXPECT_TRUE(clock.Measure());
    EXPECT_EQ(probes.load(), 1);
    EXPECT_EQ(clock.Mhz(), 1000);
}

TEST(Cookies, PairsAreSplitAndNamesLowerCased)
{
    CDict cookies;
    // A pair splits at its first "=", so "Y=a=b" gives y the value "a=b"; "broken" has none and is
    // dropped.
    ParseCookieText("Refer=abc; x=1; broken; Y=a=b", cookies);
    TString v;
    ASSERT_TRUE(cookies.Get("refer", v));
    EXPECT_EQ(ToStd(v), "abc");
    ASSERT_TRUE(cookies.Get("x", v));
    EXPECT_EQ(ToStd(v), "1");
    ASSERT_TRUE(cookies.Get("y", v));
    EXPECT_EQ(ToStd(v), "a=b");
    EXPECT_FALSE(cookies.Get("broken", v));

    CDict untouched;
    EXPECT_FALSE(ReadCookies("", untouched));
}

} // namespace
