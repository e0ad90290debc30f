/*
 * Runs canvas events frame by frame on a 200 x 100 felt canvas and checks what they leave in
 * slots, layers, labels and window pixels. The fixture's Frame() updates the canvas, which steps
 * the events and composes, then presents it to a window whose pixels can be read; tests that need
 * no pixels call Update or StepAll directly. Events made with new pass to the list, group,
 * sequence or time event they are given to, even when it refuses them, so the tests delete none of
 * them.
 */
#include "gfx/event_kinds.h"

#include <gtest/gtest.h>

#include "gfx/canvas.h"
#include "gfx_fixture.h"
#include "platform/sys/clock.h"
#include "platform/ui/sound.h"

namespace {

using namespace gfxtest;

// Runs a given number of steps, counting its steps and its deletion.
class Probe : public CQZEvent {
public:
    // Both counters are optional and belong to the test, so they must live as long as the probe.
    // The base gets no canvas because a probe draws nothing.
    Probe(int steps, int* stepped = nullptr, int* deleted = nullptr)
        : CQZEvent(nullptr), m_steps(steps), m_stepped(stepped), m_deleted(deleted)
    {}
    ~Probe() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    bool Step() override
    {
        if (m_stepped)
            ++*m_stepped;
        // False means the event has ended: Probe(1) ends on its first step, and Probe(3) answers
        // true, true, false.
        return ++m_done < m_steps;
    }
    void Reset() override { m_done = 0; }

private:
    int m_steps;
    int m_done = 0;
    int* m_stepped;
    int* m_deleted;
};

class EventsTest : public testing::Test {
protected:
    // The canvas is given the address of this image set, so images must be declared before it:
    // built first and destroyed last.
    TestImages images;
    GfxCanvas canvas{Felt(), &images.set};
    ui::Bitmap window{200, 100};

    static CQZBitmap Felt()
    {
        CQZBitmap felt;
        felt.CreateBlank(200, 100, kFelt);
        return felt;
    }
    void Frame()
    {
        canvas.Update(true, true);
        ui::Dc dc(window);
        canvas.Present(dc);
    }
};

TEST_F(EventsTest, AFullListRefusesAndDeletesTheEvent)
{
    GfxEventList& list = canvas.Events();
    for (int i = 0; i < GfxEventList::kSlots; ++i)
        EXPECT_EQ(list.Add(new Probe(1000)).Slot(), i);
    int deleted = 0;
    // Add itself deletes an event it refuses, so the caller must not use the pointer afterwards.
    GfxEventHandle refused = list.Add(new Probe(1000, nullptr, &deleted));
    EXPECT_EQ(refused.Slot(), -1);
    EXPECT_EQ(refused.Event(), nullptr);
    EXPECT_EQ(deleted, 1);
    refused.Cancel(); // harmless
    EXPECT_EQ(list.Count(), GfxEventList::kSlots);
}

TEST_F(EventsTest, AStaleHandleCancelsNothing)
{
    GfxEventList& list = canvas.Events();
    GfxEventHandle first = list.Add(new Probe(1));
    ASSERT_TRUE(list.StepAll()); // the probe ends and is deleted; its slot is free
    EXPECT_EQ(list.Count(), 0);
    int stepped = 0;
    GfxEventHandle second = list.Add(new Probe(3, &stepped));
    // Both handles now carry slot 0. The first must still know that its own event is gone, or its
    // Cancel would stop the newcomer.
    ASSERT_EQ(second.Slot(), first.Slot());
    first.Cancel();
    EXPECT_EQ(first.Event(), nullptr);
    EXPECT_EQ(first.Slot(), 0);
    EXPECT_TRUE(list.At(second.Slot())->IsActive());
    second.Cancel(); // a live handle stops its event at the next step
    // The cancelled event is removed without being stepped. On the list that is then empty,
    // StepAll answers false.
    list.StepAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(stepped, 0);
    EXPECT_FALSE(list.StepAll());
}

TEST_F(EventsTest, AFlightThenALayerSetShowsTheImageFlyingThenInPlace)
{
    GfxLayerStack* slot = canvas.AllocLayerStack(100, 50, 1, false);
    auto* sequence = new EventSequence(&canvas);
    // Two steps from x = 0 to x = 100 put the 10 pixel wide frame at x = 50, covering 50 to 59,
    // and then at x = 100, where the slot stands. Pixel (105, 55) thus shows both the end of the
    // flight and the landed layer.
    sequence->Add(new MoveEvent(&canvas, nullptr, kBlueFrame, 0, 50, 100, 50, 2));
    auto* land = new LayerSetEvent(&canvas, slot, &images.set);
    land->SetLayer(0, kBlueFrame);
    sequence->Add(land);
    canvas.Events().Add(sequence);

    Frame(); // step 1 of 2
    EXPECT_EQ(window.Pixel(55, 55), kBlue);
    Frame(); // step 2: at the end point, still flying
    EXPECT_EQ(window.Pixel(105, 55), kBlue);
    EXPECT_EQ(slot->LayerImage(0), kNoImage);
    Frame(); // the move's last call draws nothing; the sequence passes on
    EXPECT_EQ(window.Pixel(105, 55), kFelt);
    EXPECT_EQ(slot->LayerImage(0), kNoImage);
    Frame(); // the layer set, in place
    EXPECT_EQ(slot->LayerImage(0), kBlueFrame);
    EXPECT_EQ(window.Pixel(105, 55), kBlue);
    EXPECT_EQ(canvas.Events().Count(), 0);
}

TEST_F(EventsTest, LoopsRunUntilFinishedAndAnimationsLandOnTheirLastFrame)
{
    GfxLayerStack* seat = canvas.AllocLayerStack(10, 10, 4, false);
    auto* blink = new CQZEvtAnimate(&canvas, seat, &images.set, 0, true);
    blink->SetFrame(0, kRedFrame);
    blink->SetFrame(5, kBlueFrame);
    blink->SetFrame(9, kGreenFrame);
    auto* group = new EventGroup(&canvas, true);
    group->Add(blink);
    int probeSteps = 0;
    // This probe ends on every second step, so 300 counted steps in 300 updates mean that a
    // restart costs no frame.
    group->Add(new Probe(2, &probeSteps));
    canvas.Events().Add(group);
    for (int i = 0; i < 300; ++i)
        canvas.Update(true, true);
    EXPECT_EQ(canvas.Events().Count(), 1);
    EXPECT_EQ(probeSteps, 300); // a looping group restarts its ended children
    canvas.FinishEvents();
    EXPECT_EQ(canvas.Events().Count(), 0);

    // Owned and stepped by the test, not by the list. One step shows the image set for frame 0;
    // Finish then leaves the last one set, frame 3.
    CQZEvtAnimate alone(&canvas, seat, &images.set, 0, true);
    alone.SetFrame(0, kRedFrame);
    alone.SetFrame(3, kBlueFrame);
    alone.Step();
    EXPECT_EQ(seat->LayerImage(0), kRedFrame);
    EXPECT_TRUE(alone.Finish());
    EXPECT_EQ(seat->LayerImage(0), kBlueFrame);
}

TEST_F(EventsTest, TimeEventsWaitOnTheMonotonicClock)
{
    int stepped = 0, deleted = 0;
    canvas.Events().Add(new CQZTimeEvent(&canvas, new Probe(1, &stepped, &deleted), 0));
    canvas.Update(true, true);
    EXPECT_EQ(canvas.Events().Count(), 0);
    EXPECT_EQ(stepped, 0); // delay 0: the child never runs
    EXPECT_EQ(deleted, 1);

    platform::SetManualClock(5000);
    // The wait starts at 5000 and is due at 5100: at 5099 the child has not run, and at 5100 it
    // runs and ends within one update.
    canvas.Events().Add(new CQZTimeEvent(&canvas, new Probe(1, &stepped), 100));
    canvas.Update(true, true); // starts the wait
    platform::AdvanceManualClock(99);
    canvas.Update(true, true);
    EXPECT_EQ(stepped, 0);
    platform::AdvanceManualClock(1);
    canvas.Update(true, true);
    EXPECT_EQ(stepped, 1);
    EXPECT_EQ(canvas.Events().Count(), 0);
    // The manual clock is shared by the whole process, so later tests need the real one back.
    platform::UseRealClock();
}

TEST_F(EventsTest, GroupsNeverOverwriteARunningChild)
{
    int deleted = 0, stepped = 0;
    EventGroup group(&canvas);
    group.Add(new Probe(1, nullptr, &deleted));
    group.Add(new Probe(100, &stepped, &deleted));
    EXPECT_TRUE(group.Step()); // the first child ends and its place is emptied
    EXPECT_EQ(group.Count(), 1);
    // Count() is 1 while the running child sits in the second place. Storing the new child at that
    // index would overwrite it; the emptied first place must be reused.
    EXPECT_TRUE(group.Add(new Probe(100, nullptr, &deleted)));
    EXPECT_EQ(group.Count(), 2);
    group.Step();
    EXPECT_EQ(stepped, 2); // the long child still runs
    EXPECT_EQ(deleted, 1);
    EventSequence sequence(&canvas);
    for (int i = 0; i < EventSequence::kMaxChildren; ++i)
        EXPECT_TRUE(sequence.Add(new Probe(1)));
    EXPECT_FALSE(sequence.Add(new Probe(1, nullptr, &deleted)));
    EXPECT_EQ(deleted, 2);
}

TEST_F(EventsTest, LabelAndSoundEventsActOnce)
{
    GfxLabel* label = canvas.Label(0);
    canvas.SetLabelsInUse(1);
    ui::Font font(ui::FontSpec{"VERDANA", 13, 0, 600});
    label->Setup(ui::Rect{0, 0, 100, 20}, &font, "", false);
    auto* show = new CQZEvtLabel(&canvas, label);
    show->SetText("$5");
    show->SetShow(true);
    canvas.Events().Add(show);
    std::vector<std::string> played;
    ui::SetSoundObserver([&](const std::string& path) { played.push_back(path); });
    canvas.Events().Add(new CQZEvtSound(&canvas, SoundClip{"sounds\\chip_bet.wav"}));
    canvas.Update(true, true);
    // The observer holds a reference to the local list, so it must be gone before the test ends.
    ui::SetSoundObserver({});
    EXPECT_EQ(label->Text(), TString("$5"));
    EXPECT_TRUE(label->IsVisible());
    EXPECT_FALSE(label->DrawnRect().IsEmpty()); // composed in the same frame
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].ends_with("/sounds/chip_bet.wav"));
    EXPECT_EQ(canvas.Events().Count(), 0);

    canvas.Events().Shutdown();
    int deleted = 0;
    // After Shutdown the list takes no more events but still deletes those it is offered.
    EXPECT_EQ(canvas.Events().Add(new Probe(5, nullptr, &deleted)).Slot(), -1);
    EXPECT_EQ(deleted, 1);
}

} // namespace

TEST_F(EventsTest, FinishingASequenceLandsWhatItsStepsWouldSet)
{
    GfxLayerStack* first = canvas.AllocLayerStack(10, 10, 4, false);
    GfxLayerStack* second = canvas.AllocLayerStack(40, 10, 4, false);
    auto* sequence = new EventSequence(&canvas);
    auto* group = new EventGroup(&canvas);
    auto* show = new LayerSetEvent(&canvas, first, &images.set);
    show->SetLayer(0, kRedFrame);
    show->SetVisibility(1);
    group->Add(show);
    sequence->Add(new CQZTimeEvent(&canvas, nullptr, 500));
    sequence->Add(group);
    auto* then = new LayerSetEvent(&canvas, second, &images.set);
    then->SetLayer(0, kBlueFrame);
    then->SetVisibility(1);
    sequence->Add(then);
    canvas.Events().Add(sequence);
    canvas.Update(true, true); // the pause begins
    // The sequence is still in its pause, so neither layer set has begun. Finishing must carry out
    // the remaining steps, including those inside the group, instead of dropping them.
    canvas.FinishEvents();
    EXPECT_EQ(canvas.Events().Count(), 0);
    EXPECT_EQ(first->LayerImage(0), kRedFrame);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(second->LayerImage(0), kBlueFrame);
    EXPECT_TRUE(second->IsVisible());
}
