/*
 * Runs the registration functions against a host that records boxes, guards and sent messages, to
 * show which step ends an attempt. For an ordinary tourney the account checks come first, then the
 * guard on the tourney id, then the question, and only a yes sends the message. A no releases the
 * guard, while a yes leaves it held, which blocks a second attempt from either entry point.
 * Unregistering needs only a sink and a row, with no checks or question.
 */
#include "lobby/tourney/registration.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/protocol/recording_sink.h"

namespace {

class FakeHost final : public RegistrationHost {
public:
    bool LoggedIn() const override { return loggedIn; }
    bool HasRealMoneyAccount() const override { return realMoney; }
    bool BeginTourneyRegistration(int32_t id) override
    {
        // insert reports false in second when the id is already held. The box stands for the
        // notice the host itself shows, so the caller must add none of its own.
        if (!guards.insert(id).second) {
            boxes.push_back("in progress");
            return false;
        }
        return true;
    }
    void EndTourneyRegistration(int32_t id) override { guards.erase(id); }
    void Notice(const ui::Window*, const std::string& text, const std::string& caption) override
    {
        boxes.push_back(caption + ": " + text);
    }
    bool Ask(const ui::Window*, const std::string& text, const std::string&) override
    {
        // Records the text without its caption, unlike Notice, which stores "caption: text".
        boxes.push_back(text);
        return yes;
    }
    MessageSink& Game() override { return sink; }

    // The defaults let a registration through; each test turns off the one it needs.
    bool loggedIn = true;
    bool realMoney = true;
    bool yes = true;
    std::set<int32_t> guards;
    std::vector<std::string> boxes;
    RecordingSink sink;
};

CLobbyRow Row(int kind = 2)
{
    CLobbyRow row;
    row.kind = kind;
    // The two ids differ so that results show which is used: messages carry 77, guards are keyed
    // by 500.
    row.entryId = 77;
    row.tourneyId = 500;
    row.buyIn = "$10+$1";
    return row;
}

// Makes a lookup that returns the row for one view and nothing for any other, so a function that
// asks for the wrong view gets no row.
SelectedTourney Selected(int view, CLobbyRow row)
{
    return [view, row](int asked) { return asked == view ? std::optional<CLobbyRow>(row) : std::nullopt; };
}

} // namespace

TEST(Registration, AccountChecksStopWithTheirBoxAndSendNothing)
{
    FakeHost host;
    host.loggedIn = false;
    RegisterForTourney(host, 9, Selected(9, Row()));
    host.loggedIn = true;
    host.realMoney = false;
    RegisterFromInfo(host, Row());
    EXPECT_EQ(host.boxes, (std::vector<std::string>{std::string(kLoginFirstCaption) + ": " + kLoginFirstText,
                                                    std::string(kRealMoneyCaption) + ": " + kRealMoneyText}));
    EXPECT_TRUE(host.sink.sent.empty());
    // The account checks come before the guard, so a refusal leaves nothing to release.
    EXPECT_TRUE(host.guards.empty());
}

TEST(Registration, NoLeavesNoGuardAndASecondYesGetsOnlyTheFramesNotice)
{
    FakeHost host;
    host.yes = false;
    RegisterForTourney(host, 10, Selected(10, Row()));
    // The guard was taken before the question, so a no has to give it back, or the retry below
    // would be stopped.
    EXPECT_TRUE(host.guards.empty());
    EXPECT_EQ(host.boxes, (std::vector<std::string>{"Would you like to pay $10+$1 and register for this tourney ?"}));
    host.boxes.clear();
    host.yes = true;
    RegisterForTourney(host, 10, Selected(10, Row()));
    EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"101/77"}));
    RegisterFromInfo(host, Row());
    EXPECT_EQ(host.boxes.back(), "in progress");
    // The question from the second attempt and the notice from the third. The third asks no
    // question because the guard refuses it first.
    EXPECT_EQ(host.boxes.size(), 2u);
    EXPECT_TRUE(host.sink.sent.empty());
}

TEST(Registration, RingViewRegistersNothingWhileUnregisterUsesTheRegisteredList)
{
    FakeHost host;
    RegisterForTourney(host, 3, Selected(3, Row()));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.sink.sent.empty());
    // View 3 has no registration of its own to undo, so the row is looked up on view 12.
    SendTourneyAction(host.sink, 3, Selected(12, Row()));
    SendTourneyAction(host.sink, 11, Selected(12, Row())); // no selection on view 11
    SendTourneyAction(host.sink, 11, Selected(11, Row()));
    EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"102/77", "102/77"}));
}

TEST(Registration, InformationWindowSendsOpenForOtherKindsAndUnregistersWithoutQuestion)
{
    FakeHost host;
    RegisterFromInfo(host, Row(3));
    UnregisterFromInfo(host.sink, Row(3));
    // Kind 3 is opened with 64 and no question, where the default kind 2 would ask and send 101.
    EXPECT_EQ(host.sink.Take(), (std::vector<std::string>{"64/77", "102/77"}));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(host.guards.count(500), 1u); // left to the frame's expiry
}
