/*
 * Drives a TimeTracker from a hand-set clock, so elapsed seconds compare exactly; the fixture
 * installs its clock before a test body runs and removes it afterwards.
 */
#include "engine/core/TimeTracker.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/ManualClock.h"

namespace tam {
namespace {

class TimeTrackerTest : public ::testing::Test {
  protected:
    TimeTrackerTest() { Clock::setCurrent(&clock); }
    ~TimeTrackerTest() override { Clock::setCurrent(nullptr); }
    ManualClock clock;
};

TEST_F(TimeTrackerTest, CountsFromCreationAndFromEveryReset) {
    // A start other than zero shows that counting begins at creation, not at the clock's origin.
    clock.set(500);
    TimeTracker tracker;
    EXPECT_EQ(tracker.TotalSeconds(), 0);
    clock.advance(1.25);
    EXPECT_EQ(tracker.TotalSeconds(), 1.25);
    tracker.Reset();
    EXPECT_EQ(tracker.TotalSeconds(), 0);
    clock.advance(10);  // a pause, a modal form or the background: time runs on
    EXPECT_EQ(tracker.TotalSeconds(), 10);
}

}  // namespace
}  // namespace tam
