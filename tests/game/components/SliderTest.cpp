/*
 * Checks a knob that slides between two border objects: which steps it lets through, how it is
 * pulled back after an overshoot, and the power read from its place on the track. Power runs from
 * 0 at the right border to 1 at the left. Each test calls start first, then moves the knob and
 * runs a frame, since the clamping happens there.
 */
#include "game/components/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/session/Engine.h"
#include "support/CaseName.h"

namespace tam {
namespace {

// A knob between borders at x = left and x = right.
class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }

    // Builds the scene and runs one frame, so the slider has already been updated once when it is
    // returned. The engine owns the scene, so the reference is good only as long as the engine
    // keeps it.
    Slider& start(float left, float right, float knob) {
        auto scene = std::make_unique<Scene>("Scene2", 2);
        SceneObject& l = scene->create("left");
        l.node().setPosition({left, 0, 0});
        SceneObject& r = scene->create("right");
        r.node().setPosition({right, 0, 0});
        SceneObject& k = scene->create("knob");
        // The y and z values differ from those of the borders, so a clamp that copied a border's
        // whole position would be noticed.
        k.node().setPosition({knob, 1, -1});
        auto& slider = k.addComponent<Slider>();
        slider.LeftBorder = &l;
        slider.RightBorder = &r;
        engine.setScene(std::move(scene));
        engine.frame(0.016f);
        return slider;
    }
    // Moves the knob without asking CanMove, which is how a test gets it past a border.
    void moveKnob(Slider& s, float dx) {
        s.node().setPosition(s.node().position() + Vec3{dx, 0, 0});
    }

    Engine engine;
};

struct StepCase {
    float knob;
    float delta;
    bool allowed;
};

class SliderStepTest : public SliderTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SliderStepTest, StepsAreLetThroughOnlyTowardsTheInside) {
    Slider& slider = start(-2, 2, GetParam().knob);
    EXPECT_EQ(slider.CanMove(GetParam().delta), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Borders, SliderStepTest,
    ::testing::Values(StepCase{-2, -0.1f, false}, StepCase{-2, 0.1f, true},
                      StepCase{2, 0.1f, false}, StepCase{2, -0.1f, true}, StepCase{0, 0, false}),
    [](const auto& step) {
        const StepCase& c = step.param;
        const char* way = c.delta < 0 ? "Left" : c.delta > 0 ? "Right" : "Still";
        return std::string(c.allowed ? "Lets" : "Stops") + way + "At" + testing::nameFrom(c.knob);
    });

TEST_F(SliderTest, OvershootIsClampedInTheNextFrameAndPowerFollows) {
    Slider& slider = start(-2, 2, 1.9f);
    // 1.9 + 0.5 = 2.4 is clamped to 2, giving power 0. Moving by -2 reaches 0, half of the track
    // of length 4, so 0.5; a further -5 is clamped to -2, giving 1.
    moveKnob(slider, 0.5f);
    engine.frame(0.016f);
    EXPECT_FLOAT_EQ(slider.node().position().x, 2);
    EXPECT_FLOAT_EQ(slider.node().position().y, 1);
    EXPECT_FLOAT_EQ(slider.node().position().z, -1);
    EXPECT_FLOAT_EQ(slider.Power(), 0);
    moveKnob(slider, -2);
    engine.frame(0.016f);
    EXPECT_FLOAT_EQ(slider.Power(), 0.5f);
    moveKnob(slider, -5);
    engine.frame(0.016f);
    EXPECT_FLOAT_EQ(slider.Power(), 1);
}

TEST_F(SliderTest, TrackWithoutLengthGivesPowerZeroAndOneErrorLine) {
    // Must come before start, whose own frame may already log the error. Two frames run in all,
    // and still just one line is expected.
    Log::clearRecent();
    Slider& slider = start(1, 1, 1);
    engine.frame(0.016f);
    EXPECT_TRUE(std::isfinite(slider.Power()));
    EXPECT_FLOAT_EQ(slider.Power(), 0);
    ASSERT_EQ(Log::recent().size(), 1u);
    EXPECT_EQ(Log::recent().front().level, LogLevel::Error);
}

TEST_F(SliderTest, MissingBorderLeavesTheKnobAlone) {
    Slider& slider = start(-2, 2, 0);
    // With one border gone the knob stays at 5, although the right border at 2 is still set, and
    // CanMove refuses the step.
    slider.LeftBorder = nullptr;
    moveKnob(slider, 5);
    engine.frame(0.016f);
    EXPECT_FLOAT_EQ(slider.node().position().x, 5);
    EXPECT_FALSE(slider.CanMove(-1));
}

}  // namespace
}  // namespace tam
