/*
 * Puts a hand-driven clock in place of the shared one and back again; the reset is needed because
 * `manual` dies with the test.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include "engine/core/ManualClock.h"

namespace tam::test {
namespace {

TEST(Clock, ManualClockStandsInUntilTheSystemClockIsPutBack) {
    ManualClock manual;
    manual.set(100);
    Clock::setCurrent(&manual);
    EXPECT_DOUBLE_EQ(Clock::current().seconds(), 100);
    manual.advance(0.25);
    EXPECT_DOUBLE_EQ(Clock::current().seconds(), 100.25);
    Clock::setCurrent(nullptr);
    EXPECT_NE(&Clock::current(), &manual);
}

}  // namespace
}  // namespace tam::test
