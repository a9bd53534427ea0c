#include "backend/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tam {
namespace {

double secondsOf(const std::chrono::steady_clock::duration& d) {
    return std::chrono::duration<double>(d).count();
}

// At 10 frames a second the frames are 0.1 s apart: far longer than the checks' slack.
TEST(FramePacerTest, TheFirstFrameStartsAtOnceAndTheNextWaitsItsTurn) {
    FramePacer pacer(10);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_DOUBLE_EQ(pacer.nextFrame(), 0.1) << "the first frame counts one frame's time";
    EXPECT_LT(secondsOf(std::chrono::steady_clock::now() - start), 0.05) << "not held back";

    const double second = pacer.nextFrame();
    EXPECT_GE(secondsOf(std::chrono::steady_clock::now() - start), 0.09);
    EXPECT_NEAR(second, 0.1, 0.05);
}

}  // namespace
}  // namespace tam
