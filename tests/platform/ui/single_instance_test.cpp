#include "platform/ui/single_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace {

std::string TempFolder()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "fp-instance-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

TEST(SingleInstance, OnlyTheFirstHoldsTheLockAndTakesHandOvers)
{
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> received;
    {
        ui::SingleInstance first(folder, "client");
        ASSERT_TRUE(first.Acquire());
        ASSERT_TRUE(first.Listen([&](const std::string& path) { received.push_back(path); }));

        ui::SingleInstance second(folder, "client");
        EXPECT_FALSE(second.Acquire());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_FALSE(second.Listen({}));
        EXPECT_TRUE(second.HandOver("/tmp/a b.replay"));
        EXPECT_FALSE(second.HandOver(std::string("x\ny")));
        EXPECT_TRUE(second.HandOver("")); // nothing to hand over: the first comes to the front
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received.size() < 2 && std::chrono::steady_clock::now() < deadline)
            ui::PumpMessages(5);
        std::sort(received.begin(), received.end());
        EXPECT_EQ(received, (std::vector<std::string>{"", "/tmp/a b.replay"}));
    }
    // Once the first has gone, the next start is first again, and nobody takes a hand-over.
    ui::SingleInstance next(folder, "client");
    EXPECT_FALSE(next.HandOver("/tmp/x.replay", 200));
    EXPECT_TRUE(next.Acquire());
    std::filesystem::remove_all(folder);
}

TEST(SingleInstance, ALockThatCannotBeMadeIsNotAnotherInstance)
{
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "/plain";
    ASSERT_TRUE(std::ofstream(file).good());
    ui::SingleInstance blocked(file + "/below", "client"); // a folder under a file
    EXPECT_FALSE(blocked.Acquire());
    EXPECT_FALSE(blocked.HeldElsewhere());
    std::filesystem::remove_all(folder);
}

} // namespace
