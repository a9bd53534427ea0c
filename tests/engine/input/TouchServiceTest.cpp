/*
 * Reports presses, moves and releases to a TouchService and checks the events its step sends out.
 * Reports wait in the service until step, which then calls the subscribed handlers. The
 * TouchRecording fixture turns those events into short texts, so a test can compare a whole frame
 * with one list, including the order. The tests also cover lifting all fingers at once, reports
 * made from inside a handler, and a handler that throws.
 */
#include "engine/input/TouchService.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tam::test {
namespace {

using Events = std::vector<std::string>;

// Leaves out the "by" part when the delta is zero in both directions. An expected "up 1 at 80,100"
// therefore also states that the event carried no movement.
std::string describe(const char* kind, const FingerEvent& e) {
    // The cast cuts off fractions, so the tests use whole coordinates; 15.9 would read as 15.
    auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
    std::string text = std::string(kind) + " " + std::to_string(e.finger) + " at " +
                       number(e.position.x) + "," + number(e.position.y);
    if (e.delta.x != 0 || e.delta.y != 0) {
        text += " by " + number(e.delta.x) + "," + number(e.delta.y);
    }
    return text;
}

// Writes every event of a touch service as "down 0 at 10,20", "drag 0 at 15,20 by 5,0", …
class TouchRecording : public ::testing::Test {
  protected:
    // The handlers capture this and write to events, so their subscriptions must end before the
    // fixture's other members are destroyed.
    TouchRecording() {
        subscriptions_.push_back(
            touch.FingerDown.subscribe([this](TouchService&, const FingerEvent& e) {
                events.push_back(describe("down", e));
            }));
        subscriptions_.push_back(touch.Drag.subscribe([this](TouchService&, const FingerEvent& e) {
            events.push_back(describe("drag", e));
        }));
        subscriptions_.push_back(touch.FingerUp.subscribe(
            [this](TouchService&, const FingerEvent& e) { events.push_back(describe("up", e)); }));
    }
    // Hands over the events gathered so far and leaves the list empty, so the next call returns
    // only what came after this one.
    Events step() {
        touch.step();
        return std::exchange(events, {});
    }
    // Keeps the order in which the service lists its fingers, which the expected lists depend on.
    std::vector<int> fingers() const {
        std::vector<int> ids;
        for (const auto& f : touch.fingersDown()) {
            ids.push_back(f.id);
        }
        return ids;
    }

    TouchService touch;
    Events events;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

// The steps share one service: fingers that are down and their positions carry over from step to
// step, so a step can't be moved or removed alone.
TEST_F(TouchRecording, TwoFingersGoDownDragAndGoUp) {
    const struct {
        const char* what;
        std::function<void(TouchService&)> reports;
        Events expected;
        std::vector<int> fingersAfter;
    } steps[] = {
        {"first finger down",
         [](TouchService& t) {
             t.press(0, {10, 20});
         },
         {"down 0 at 10,20"},
         {0}},
        {"no movement, no drag", [](TouchService&) {}, {}, {0}},
        {"second finger down while the first moves",
         [](TouchService& t) {
             // Finger 1 goes down first and then finger 0 drags, from 10,20 to 15,20, which is a
             // delta of 5,0.
             t.press(1, {100, 100});
             t.moveTo(0, {15, 20});
         },
         {"down 1 at 100,100", "drag 0 at 15,20 by 5,0"},
         {0, 1}},
        {"moves within one frame add up",
         [](TouchService& t) {
             // Finger 0 goes from 15,20 over 20,20 to 25,30. The two moves make one drag by 10,10,
             // measured from where the last frame left it.
             t.moveTo(0, {20, 20});
             t.moveTo(0, {25, 30});
             t.moveTo(1, {90, 100});
         },
         {"drag 0 at 25,30 by 10,10", "drag 1 at 90,100 by -10,0"},
         {0, 1}},
        {"lifted after moving: the last drag, then up",
         [](TouchService& t) {
             // Finger 1 was last at 90,100, so the release point itself is a movement: a drag by
             // -10,0 has to come before the up.
             t.release(1, {80, 100});
         },
         {"drag 1 at 80,100 by -10,0", "up 1 at 80,100"},
         {0}},
        {"a repeated press and a stray release are ignored",
         [](TouchService& t) {
             // Finger 0 is already down and finger 7 never was. Finger 0 must stay at 25,30, or
             // the last step would show a drag before its up.
             t.press(0, {500, 500});
             t.release(7, {1, 1});
             t.moveTo(7, {2, 2});
         },
         {},
         {0}},
        {"down and up within one frame",
         [](TouchService& t) {
             t.press(2, {300, 300});
             t.release(2, {300, 300});
         },
         {"down 2 at 300,300", "up 2 at 300,300"},
         {0}},
        {"the first finger goes up where it was",
         [](TouchService& t) {
             t.release(0, {25, 30});
         },
         {"up 0 at 25,30"},
         {}},
    };
    for (const auto& s : steps) {
        s.reports(touch);
        EXPECT_EQ(step(), s.expected) << s.what;
        EXPECT_EQ(fingers(), s.fingersAfter) << s.what;
    }
}

TEST_F(TouchRecording, ReleaseAllLiftsEveryFingerWhereItLastWas) {
    touch.press(0, {10, 10});
    touch.press(1, {50, 50});
    step();
    // The move of finger 0 is reported before finger 2 is pressed, yet its drag is expected after
    // that down and directly before finger 0's own up.
    touch.moveTo(0, {12, 10});
    touch.press(2, {70, 70});
    touch.releaseAll();
    EXPECT_EQ(step(), (Events{"down 2 at 70,70", "drag 0 at 12,10 by 2,0", "up 0 at 12,10",
                              "up 1 at 50,50", "up 2 at 70,70"}));
    EXPECT_TRUE(touch.fingersDown().empty());
    EXPECT_FALSE(touch.anyFingerDown());
    // Nothing is down any more, so a second call must not send the ups again.
    touch.releaseAll();
    EXPECT_TRUE(step().empty());
}

TEST_F(TouchRecording, ReleaseAllCopesWithALongQueue) {
    // None of the presses has been through a step when releaseAll is called, so it has to lift
    // fingers that are still waiting in the queue: 100 downs and 100 ups make 200 events.
    for (int finger = 0; finger < 100; ++finger) {
        touch.press(finger, {static_cast<float>(finger), 0});
    }
    touch.releaseAll();
    const Events all = step();
    EXPECT_EQ(all.size(), 200u);
    EXPECT_TRUE(touch.fingersDown().empty());
}

TEST_F(TouchRecording, HandlersSeeTheFingersListAsItIsAfterTheirEvent) {
    // Declared before the subscriptions, so the vectors the handlers refer to outlive them.
    std::vector<std::size_t> countsAtDown;
    std::vector<std::size_t> countsAtUp;
    const Subscription downs = touch.FingerDown.subscribe([&](TouchService& t, const FingerEvent&) {
        countsAtDown.push_back(t.fingersDown().size());
    });
    const Subscription ups = touch.FingerUp.subscribe(
        [&](TouchService& t, const FingerEvent&) { countsAtUp.push_back(t.fingersDown().size()); });
    touch.press(0, {1, 1});
    touch.press(1, {2, 2});
    touch.release(0, {1, 1});
    step();
    // The list grows to one, then two, and the up of finger 0 leaves one. A finger is already
    // listed in its own down and already gone in its own up.
    EXPECT_EQ(countsAtDown, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(countsAtUp, (std::vector<std::size_t>{1}));
}

TEST_F(TouchRecording, ReportsMadeByAHandlerWaitForTheNextStep) {
    // The handler releases the finger while step is still running. That release belongs to the
    // next step, so the first one yields just the down.
    const Subscription releasing = touch.FingerDown.subscribe(
        [](TouchService& t, const FingerEvent& e) { t.release(e.finger, e.position); });
    touch.press(0, {5, 5});
    EXPECT_EQ(step(), (Events{"down 0 at 5,5"}));
    EXPECT_EQ(step(), (Events{"up 0 at 5,5"}));
}

TEST_F(TouchRecording, FaultInOneHandlerIsLoggedAndTheOthersStillHearTheFinger) {
    Log::setStderr(false);
    // Empties the log so that the count below covers this test's lines alone.
    Log::clearRecent();
    TouchService fresh;
    Events heard;
    // Subscribed ahead of the recording handler, so the exception must not stop the handlers after
    // it, nor the up that follows in the same step.
    const Subscription broken = fresh.FingerDown.subscribe(
        [](TouchService&, const FingerEvent&) { throw std::runtime_error("lever missing"); });
    const Subscription freshDowns = fresh.FingerDown.subscribe(
        [&](TouchService&, const FingerEvent& e) { heard.push_back(describe("down", e)); });
    const Subscription freshUps = fresh.FingerUp.subscribe(
        [&](TouchService&, const FingerEvent& e) { heard.push_back(describe("up", e)); });
    fresh.press(0, {1, 2});
    fresh.release(0, {1, 2});
    fresh.step();
    EXPECT_EQ(heard, (Events{"down 0 at 1,2", "up 0 at 1,2"}));
    // Ends the test on a wrong count, since back() needs a line to look at.
    ASSERT_EQ(Log::recent().size(), 1u);
    EXPECT_EQ(Log::recent().back().text, "FingerDown handler failed: lever missing");
    Log::setStderr(true);
}

}  // namespace
}  // namespace tam::test
