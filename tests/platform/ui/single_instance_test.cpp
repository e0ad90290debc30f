/*
 * Exercises ui::SingleInstance with two or more objects in one process, which meet only through a
 * shared folder and the name "client". TempFolder gives each test a folder of its own, and First
 * sets up the lock holder whose callback fills a vector. Sender and receiver share the test's
 * thread, so the tests pump messages until the result shows or ten seconds pass.
 */
#include "platform/ui/single_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QLocalSocket>

#include "platform/ui/window.h"

namespace {

// mkdtemp writes the real name over the X's in tmpl, so the returned string is the folder made. On
// failure it is empty, and callers assert on that before building paths or calling remove_all.
std::string TempFolder()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "fp-instance-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

// The first instance, taking hand-overs into received.
std::unique_ptr<ui::SingleInstance> First(const std::string& folder, std::vector<std::string>& received)
{
    // EXPECT, not ASSERT: a fatal assertion needs a function returning void. The callback keeps a
    // reference to received, so the vector has to outlive the returned instance.
    auto first = std::make_unique<ui::SingleInstance>(folder, "client");
    EXPECT_TRUE(first->Acquire());
    EXPECT_TRUE(first->Listen([&received](const std::string& path) { received.push_back(path); }));
    return first;
}

TEST(SingleInstance, OnlyTheFirstHoldsTheLockAndTakesHandOvers)
{
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> received;
    {
        const auto first = First(folder, received);
        ui::SingleInstance second(folder, "client");
        EXPECT_FALSE(second.Acquire());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_FALSE(second.Listen({}));
        EXPECT_TRUE(second.HandOver("/tmp/a b.replay"));
        // A newline ends a line on the socket, so a path holding one would arrive as two.
        EXPECT_FALSE(second.HandOver(std::string("x\ny")));
        EXPECT_TRUE(second.HandOver("")); // nothing to hand over: the first comes to the front
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received.size() < 2 && std::chrono::steady_clock::now() < deadline)
            ui::PumpMessages(5);
        // Arrival order is not part of the check; sorted, the empty string comes first.
        std::sort(received.begin(), received.end());
        EXPECT_EQ(received, (std::vector<std::string>{"", "/tmp/a b.replay"}));
    }
    // Once the first has gone, the next start is first again, and nobody takes a hand-over.
    ui::SingleInstance next(folder, "client");
    EXPECT_FALSE(next.HandOver("/tmp/x.replay", 200));
    EXPECT_TRUE(next.Acquire());
    std::filesystem::remove_all(folder);
}

TEST(SingleInstance, ALinePastItsCapIsRefusedWhole)
{
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> received;
    const auto first = First(folder, received);
    // A raw sender: HandOver itself would not send such a line.
    QLocalSocket sender;
    sender.connectToServer(QString::fromStdString(folder + "/client.sock"));
    ASSERT_TRUE(sender.waitForConnected(3000));
    // The slash makes the text one byte longer than kMaxPathLength, the smallest overrun.
    const QByteArray line = "/" + QByteArray(int(ui::SingleInstance::kMaxPathLength), 'a') + "\n";
    ASSERT_EQ(sender.write(line), line.size());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sender.state() != QLocalSocket::UnconnectedState && std::chrono::steady_clock::now() < deadline)
        ui::PumpMessages(5);
    EXPECT_EQ(sender.state(), QLocalSocket::UnconnectedState); // cut off by the first instance
    EXPECT_TRUE(received.empty());
    std::filesystem::remove_all(folder);
}

TEST(SingleInstance, ALockThatCannotBeMadeIsNotAnotherInstance)
{
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "/plain";
    ASSERT_TRUE(std::ofstream(file).good());
    // Not even root can make a folder below a plain file, so this fails under any account.
    ui::SingleInstance blocked(file + "/below", "client"); // a folder under a file
    EXPECT_FALSE(blocked.Acquire());
    // A failed Acquire has two causes, and HeldElsewhere tells them apart.
    EXPECT_FALSE(blocked.HeldElsewhere());
    std::filesystem::remove_all(folder);
}

} // namespace
