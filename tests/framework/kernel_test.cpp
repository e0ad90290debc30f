/*
 * Checks the framework's error, wait, thread, lock, list and event helpers against real threads
 * and pipes. Failures reach the tests either as a thrown os_error or as a plain result, in several
 * cases with the code left in the last error. Two settings outlive the test that changes them, the
 * no-throw switch and the thread failure reporter, so the tests that touch them set them back at
 * the end. Results written on other threads are read only after a join or an event.
 */
#include "framework/event.h"
#include "framework/kernel.h"
#include "framework/sync_lock.h"
#include "framework/tlist.h"
#include "platform/sys/last_error.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(OsError, TextAndThrowingConvention)
{
    try {
        CKernel::ThrowException(10061, "CKernel::WaitHelper");
        FAIL();
    } catch (const os_error& e) {
        EXPECT_EQ(e.code(), 10061u);
        EXPECT_STREQ(e.what(), "CKernel::WaitHelper\r\nOS Status Code #10061\r\n"
                               "No connection could be made because the target machine actively refused it.");
    }
    try {
        CKernel::ThrowException(99999);
    } catch (const os_error& e) {
        // With no place argument, the exception names ThrowException itself.
        EXPECT_EQ(e.place(), "CKernel::ThrowException");
        // Only the length is bounded here: the two header lines plus at most 160 characters of
        // message.
        EXPECT_LE(std::string(e.what()).size(),
                  std::string("CKernel::ThrowException\r\nOS Status Code #99999\r\n").size() + 160);
    }

    EXPECT_THROW(CKernel::ReportError(183, "CEvtM::CEvtM"), os_error);
    CKernel::SetNoThrow(true);
    bool otherThreadThrows = false;
    // The thread is joined at once, so the captured flag needs no lock.
    std::thread([&] {
        try {
            CKernel::ReportError(5, "x");
        } catch (const os_error&) {
            otherThreadThrows = true;
        }
    }).join();
    EXPECT_TRUE(otherThreadThrows) << "the switch is per thread";
    // The same call that threw above now returns false and leaves its code in the last error.
    EXPECT_FALSE(CKernel::ReportError(183, "CEvtM::CEvtM"));
    EXPECT_EQ(platform::GetLastError(), 183u);
    // The switch belongs to this thread, so leaving it on would carry over into later tests run
    // here.
    CKernel::SetNoThrow(false);
}

TEST(SehError, Descriptions)
{
    EXPECT_STREQ(seh_error(0xC0000094u, 0x401000).what(), "Int divide by zero at 0x00401000");
    EXPECT_STREQ(seh_error(seh_error::kAccessViolation, 0x401000, true, 0x10).what(),
                 "Access violation at 0x00401000 while writing location 0x00000010");
    // A code without its own text falls back to the general wording, and the address is still
    // padded to eight digits.
    EXPECT_STREQ(seh_error(0x12345678u, 0).what(), "General exception at 0x00000000");
}

TEST(WaitHelper, TimesOutReportsReadinessAndThrowsOnAFailedWait)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    short arrived = 0;
    // Nothing has been written yet, so the time runs out: that is a false return with 258, not an
    // exception.
    EXPECT_FALSE(CKernel::WaitHelper(fds[0], POLLIN, 5, arrived));
    EXPECT_EQ(platform::GetLastError(), 258u);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    EXPECT_TRUE(CKernel::WaitHelper(fds[0], POLLIN, 0xFFFFFFFFu, arrived));
    EXPECT_TRUE(arrived & POLLIN);
    close(fds[0]);
    close(fds[1]);
    try {
        // The closed number must still be unused here; a descriptor opened in between could take
        // it over and the wait would not fail.
        CKernel::WaitHelper(fds[0], POLLIN, 5, arrived);
        FAIL() << "a wait on a closed descriptor must fail";
    } catch (const os_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("CKernel::WaitHelper"), std::string::npos);
        EXPECT_NE(what.find("OS Status Code #6"), std::string::npos);
    }
}

// Needs no lock because each thread that can report is joined before the next one starts and
// before the list is read.
std::vector<std::string> g_failures;
void Collect(const std::string& text)
{
    g_failures.push_back(text);
}

TEST(Trampoline, AThreadEndingByAnExceptionIsRecordedAndTheProcessLivesOn)
{
    CKernel::SetThreadFailureReporter(&Collect);
    auto run = [](uint32_t (*fn)(void*)) {
        auto* record = new ThreadRecord;
        record->function = fn;
        uint32_t result = 0;
        std::thread([&] { result = CKernel::RunThreadBody(record); }).join();
        return result;
    };
    EXPECT_EQ(run([](void*) -> uint32_t { return 7; }), 7u);
    EXPECT_EQ(run([](void*) -> uint32_t { throw std::runtime_error("boom"); }), 0xFFFFFFFFu);
    EXPECT_EQ(run([](void*) -> uint32_t { throw 42; }), 0xFFFFFFFFu);
    // The normal return of 7 adds no entry. The thrown int carries no message, so it is recorded
    // under a fixed text.
    EXPECT_EQ(g_failures, (std::vector<std::string>{"boom", "Unknown exception"}));

    // Passed to the thread by address, so it has to outlive the join.
    int seen = 0;
    CKernel::StartThread(
        [](void* p) -> uint32_t {
            *static_cast<int*>(p) = 1;
            throw std::logic_error("late");
        },
        &seen)
        .join();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(g_failures.back(), "late");
    CKernel::SetThreadFailureReporter(nullptr);
}

// Linux keeps 15 characters of a thread name plus the terminating null, hence the 16-byte buffer.
// The 19-character name comes back as its first 15.
TEST(Trampoline, AThreadIsNamedAsAskedCutToWhatTheSystemKeeps)
{
    for (const auto& [asked, kept] :
         {std::pair{"list link", "list link"}, {"a name past fifteen", "a name past fif"}}) {
        char name[16] = {};
        CKernel::StartThread(
            [](void* p) -> uint32_t { return uint32_t(pthread_getname_np(pthread_self(), static_cast<char*>(p), 16)); },
            name, asked)
            .join();
        EXPECT_STREQ(name, kept);
    }
}

TEST(SyncLok, TimeOutRules)
{
    TCritSec cs;
    {
        // A time-out of 0 does not take the section even though it is free, while the negative
        // values below do.
        TSyncLok none(cs, 0);
        EXPECT_FALSE(none.IsHeld());
        TSyncLok forever(cs, -2);
        EXPECT_TRUE(forever.IsHeld());
        TSyncLok again(cs, -1); // re-entrant within the owning thread
        EXPECT_TRUE(again.IsHeld());
        try {
            // This object already holds the section, so a second HardLock is refused with 259,
            // thrown or returned as the second argument says.
            again.HardLock(-1, true);
            FAIL();
        } catch (const os_error& e) {
            EXPECT_EQ(e.code(), 259u);
            EXPECT_EQ(e.place(), "TSyncLok::HardLock");
        }
        EXPECT_EQ(again.HardLock(-1, false), 259u);
    }

    CEvtM held, release;
    // The section is re-entrant, so contention needs another owner. This thread keeps it from held
    // until release, and the timed attempts below run in between.
    std::thread owner([&] {
        TSyncLok lock(cs);
        held.Set();
        release.Wait();
    });
    held.Wait();
    {
        TSyncLok quiet(cs, 1, false);
        EXPECT_FALSE(quiet.IsHeld());
        CKernel::SetNoThrow(true); // the lock reports whatever the switch says
        try {
            TSyncLok loud(cs, 1, true);
            FAIL();
        } catch (const os_error& e) {
            EXPECT_EQ(e.code(), 258u);
        }
        CKernel::SetNoThrow(false);
        EXPECT_EQ(TSyncLok::TimedEnter(cs, 0), 258u);
    }
    // A section freed while a timed enter waits is taken.
    uint32_t rc = 1;
    // Enter and Leave stay on one thread, since the section belongs to the thread that took it.
    std::thread waiter([&] {
        rc = TSyncLok::TimedEnter(cs, 500);
        if (rc == 0)
            cs.Leave();
    });
    // Whether the waiter is already blocked or has yet to try, it should get the section within
    // its 500, so the order of the two does not matter.
    release.Set();
    waiter.join();
    owner.join();
    EXPECT_EQ(rc, 0u);
}

TEST(SyncList, OrderCountAndConcurrentProducers)
{
    TSyncList<int> list;
    list.Push(1, false);
    list.Push(2, false);
    list.Push(63, true);
    // A true flag pushes at the front: 1, 2 becomes 63, 1, 2 and then 200, 63, 1, 2.
    list.Push(200, true);
    int v = 0;
    EXPECT_TRUE(list.PeekFront(v));
    EXPECT_EQ(v, 200);
    EXPECT_EQ(list.Count(), 4u);
    std::vector<int> order;
    while (list.PopFront(v))
        order.push_back(v);
    EXPECT_EQ(order, (std::vector<int>{200, 63, 1, 2}));
    EXPECT_FALSE(list.PeekFront(v));

    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&] {
            // Every seventh value goes to the front, so the four threads contend for both ends; a
            // lost update would leave the count below 4000.
            for (int i = 0; i < 1000; ++i)
                list.Push(i, i % 7 == 0);
        });
    for (auto& p : producers)
        p.join();
    EXPECT_EQ(list.Count(), 4000u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(EvtM, ManualResetAndNames)
{
    CEvtM unnamed;
    EXPECT_EQ(unnamed.Name(), "");
    EXPECT_FALSE(unnamed.Wait(1));
    unnamed.Set();
    EXPECT_TRUE(unnamed.Wait(0));
    EXPECT_TRUE(unnamed.Wait(0)) << "stays signalled until reset";
    unnamed.Reset();
    EXPECT_FALSE(unnamed.IsSet());
    // Passing false as the first argument makes the event start out signalled.
    EXPECT_TRUE(CEvtM(false).IsSet());

    CEvtM named(true, TString("Net\\Sock"));
    EXPECT_EQ(named.Name(), "evtm//net/sock");
    // Names are compared after lower-casing and turning backslashes into slashes, so this opens
    // the event above, and a Set through one object ends a Wait on the other.
    CEvtM same(true, TString("NET\\sock"), CEvtM::kOpenExisting);
    std::thread([&] { same.Set(); }).join();
    EXPECT_TRUE(named.Wait(CEvtM::kInfinite));
    try {
        // Without kOpenExisting, a name that is still in use is refused with 183.
        CEvtM clash(true, TString("net\\sock"), 0);
        FAIL();
    } catch (const os_error& e) {
        EXPECT_EQ(e.code(), 183u);
        EXPECT_EQ(e.place(), "CEvtM::CEvtM");
    }
}

} // namespace
