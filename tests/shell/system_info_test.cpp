#include "shell/system_info.h"

#include <gtest/gtest.h>

#include "dispatch_fakes.h"
#include "framework/dict.h"
#include "shell_fixture.h"

using shelltest::S;

namespace {

TEST(SystemInfo, ItemTextsFollowTheirRules) {
  constexpr uint64_t kMb = 1024 * 1024;
  EXPECT_EQ(S(FormatSystemMemory(1000 * kMb)), "1008 MB");
  EXPECT_EQ(S(FormatSystemMemory(1023 * kMb)), "1024 MB");
  EXPECT_EQ(S(FormatCPUCount(1)), "Single CPU");
  EXPECT_EQ(S(FormatCPUCount(4)), "4 CPUs");
  EXPECT_EQ(S(FormatColorDepth(0, 24, 0)), "24 Bit Color");
  EXPECT_EQ(S(FormatColorDepth(0, 0, 256)), "256 Colors");
  EXPECT_EQ(S(FormatColorDepth(64, 0, 0)), "64 Colors");
  EXPECT_EQ(S(FormatColorDepth(0, 0, 0)), "Error");
}

TEST(SystemInfo, EachItemGoesOutUnderItsShortKey) {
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
  EXPECT_EQ(S(key), "CC");
  EXPECT_TRUE(S(value) == "Single CPU" || S(value).find(" CPUs") != std::string::npos) << S(value);
  second->Get("T", key);
  second->Get("I", value);
  EXPECT_EQ(S(key), "HS");
  EXPECT_NE(S(value).find(" MB"), std::string::npos);
  EXPECT_FALSE(links.game.Queue().PopFront());
}

TEST(SystemInfo, CpuSpeedReadsTheOneMeasurement) {
  TString before;
  GetCPUSpeed(before);
  EXPECT_EQ(S(before), "0 MHz");
  MeasureCPUSpeed();
  TString after;
  GetCPUSpeed(after);
  EXPECT_NE(S(after), "");
  EXPECT_NE(S(after).find(" MHz"), std::string::npos);
}

TEST(Cookies, PairsAreSplitAndNamesLowerCased) {
  CDict cookies;
  ParseCookieText("Refer=abc; x=1; broken; Y=a=b", cookies);
  TString v;
  ASSERT_TRUE(cookies.Get("refer", v));
  EXPECT_EQ(S(v), "abc");
  ASSERT_TRUE(cookies.Get("x", v));
  EXPECT_EQ(S(v), "1");
  ASSERT_TRUE(cookies.Get("y", v));
  EXPECT_EQ(S(v), "a=b");
  EXPECT_FALSE(cookies.Get("broken", v));

  CDict untouched;
  EXPECT_FALSE(ReadCookies("", untouched));
}

}  // namespace
