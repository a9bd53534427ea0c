/*
 * Checks the generators that hand out a movement one step at a time, and the component that moves
 * an object or its body at a set speed. The paths share one protocol: set the parameters, call
 * Reset() to take up the start state, then call GetNextStep() for each displacement. A path
 * doesn't move anything by itself here, so the tests compare the returned steps with hand-worked
 * values. MoveScript is tested in a running scene instead, by positions and velocities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/Body2D.h"
#include "game/GameScene.h"
#include "game/app/ApplicationService.h"
#include "game/motion/AttackPath.h"
#include "game/motion/CirclePath.h"
#include "game/motion/CombinedPath.h"
#include "game/motion/MoveScript.h"
#include "game/motion/PathSegmentContainer.h"
#include "game/motion/TrianglePath.h"
#include "game/motion/WavePath.h"
#include "game/motion/XYToRTConverter.h"

namespace tam {
namespace {

using testing::GameScene;
constexpr float kPi = std::numbers::pi_v<float>;

TEST(XYToRTConverter, AnglesAreOfTheLineNotTheVector) {
    struct Case {
        float x, y, t;
    };
    // The angle is that of y / x, so opposite points share it: {1, 1} and {-1, -1} both give pi/4.
    // With x at 0 there is no quotient, and the sign of y decides: above zero gives pi/2, and zero
    // or below gives -pi/2.
    for (const Case c :
         {Case{0, 0, -kPi / 2}, Case{0, 2, kPi / 2}, Case{0, -2, -kPi / 2}, Case{1, 1, kPi / 4},
          Case{-1, 1, -kPi / 4}, Case{1, -1, -kPi / 4}, Case{-1, -1, kPi / 4}}) {
        EXPECT_FLOAT_EQ(XYToRTConverter::GetT(c.x, c.y), c.t) << c.x << ", " << c.y;
    }
    EXPECT_FLOAT_EQ(XYToRTConverter::GetR(3, -4), 5);
    // 2 * cos(pi/3) and, on the next line, 2 * sin(pi/6) are both 1; the tolerance is for float
    // rounding of the angle.
    EXPECT_NEAR(XYToRTConverter::GetX(2, kPi / 3), 1, 1e-6);
    EXPECT_NEAR(XYToRTConverter::GetY(2, kPi / 6), 1, 1e-6);
}

TEST(TrianglePath, RisesFor199StepsThenTurnsEvery200) {
    TrianglePath zigzag;
    zigzag.SetSpeed(0.02f);
    zigzag.Reset();
    for (int step = 1; step < 600; ++step) {
        const Vec2 s = zigzag.GetNextStep();
        // The count is raised before it is compared with 200, so the first rise is one step short:
        // steps 1 to 199 go up, 200 to 399 down, 400 to 599 up again.
        const float expected = step < 200 ? 0.01f : step < 400 ? -0.01f : 0.01f;
        ASSERT_EQ(s.y, expected) << "step " << step;
        ASSERT_EQ(s.x, 0.02f);
    }
}

TEST(TrianglePath, TheOffsetIsTheStartingCountTruncatedAndOutOfRangeStartsAtZero) {
    struct Case {
        float offset;
        int firstDownStep;
    };
    // An offset of 150.9 starts the count at 150, and the 50th step brings it to 200, the first
    // one down. 1e20 and NAN don't fit an int, and converting them would be undefined behaviour,
    // so they must start at zero like -0.7 and turn at step 200.
    for (const Case c : {Case{150.9f, 50}, Case{-0.7f, 200}, Case{1e20f, 200}, Case{NAN, 200}}) {
        TrianglePath zigzag;
        zigzag.SetTimeOffset(c.offset);
        zigzag.Reset();
        int step = 1;
        // The limit of 1000 ends the loop if the path never turns down, so a broken path fails the
        // comparison instead of hanging the test.
        while (zigzag.GetNextStep().y > 0 && step < 1000) {
            ++step;
        }
        EXPECT_EQ(step, c.firstDownStep) << c.offset;
    }
}

TEST(CirclePathAndWavePath, StepFromTheirOffsetsAndCombineBySumming) {
    auto circle = std::make_unique<CirclePath>();
    circle->Radius = 0.5f;
    circle->PositionOffset = {0.1f, 0};
    circle->SetSpeed(kPi / 2);
    circle->SetTimeOffset(kPi / 2);
    auto wave = std::make_unique<WavePath>();
    wave->SetSpeed(0.2f);
    wave->Phase = 0;
    CombinedPath both;
    // The combined path takes ownership, and both local pointers are null from here on, so all
    // settings are made before the move.
    both.Paths.push_back(std::move(circle));
    both.Paths.push_back(std::move(wave));
    both.Reset();
    // Each path gives the value at its current angle and only then advances. The circle gives 0.5
    // * (cos, sin) of pi/2 plus its offset, {0.1, 0.5}; the wave adds its speed 0.2 in x and 0.1 *
    // sin(0) in y. The sum is {0.3, 0.5}.
    const Vec2 first = both.GetNextStep();  // circle at pi/2, wave at 0
    EXPECT_NEAR(first.x, 0.1f + 0.2f, 1e-6);
    EXPECT_NEAR(first.y, 0.5f, 1e-6);
    const Vec2 second = both.GetNextStep();  // circle at pi, wave at 0.2
    EXPECT_NEAR(second.x, -0.5f + 0.1f + 0.2f, 1e-6);
    EXPECT_NEAR(second.y, 0.1f * std::sin(0.2f), 1e-6);

    // A sum over no paths is a zero step, not a fault.
    CombinedPath none;
    none.Reset();
    EXPECT_EQ(none.GetNextStep(), Vec2{});
}

// An approach toward a hero; Me starts at the origin.
class AttackPathTest : public ::testing::Test {
  protected:
    AttackPathTest() {
        me = &game.create("me");
        // 3, 4 and 5 make a right triangle, so a step of length 0.5 toward the hero is exactly
        // {0.3, 0.4}. Me is never moved by the tests, so the direction stays the same from step to
        // step.
        hero = &game.create("hero", {3, 4, 0});
        path.Me = me;
        path.Hero = hero;
        path.SetSpeed(0.5f);
        path.OnActivate = [this] { ++activations; };
    }
    GameScene game;
    SceneObject* me = nullptr;
    SceneObject* hero = nullptr;
    AttackPath path;
    int activations = 0;
};

TEST_F(AttackPathTest, ANegativeOffsetWaitsThenEveryStepGoesTowardTheHero) {
    // At speed 0.5 this offset yields four zero steps, and OnActivate must stay silent during
    // them.
    path.SetTimeOffset(-2);
    path.Reset();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(path.GetNextStep(), Vec2{}) << "waiting, step " << i + 1;
    }
    EXPECT_EQ(activations, 0);
    const Vec2 step = path.GetNextStep();
    EXPECT_NEAR(step.x, 0.3f, 1e-6);
    EXPECT_NEAR(step.y, 0.4f, 1e-6);
    path.Reset();
    path.GetNextStep();
    EXPECT_EQ(activations, 1) << "once per path";
}

TEST_F(AttackPathTest, IgnoringDistanceItGoesAtOnceFromEitherSide) {
    struct Case {
        Vec3 hero;
        Vec2 step;
    };
    // Points in opposite quadrants lie on the same line, so a direction taken from the line's
    // angle alone would send {-3, -4} the wrong way. The last two cases have x at 0, where a slope
    // can't be formed.
    for (const Case c : {Case{{3, 4, 0}, {0.3f, 0.4f}}, Case{{-3, 4, 0}, {-0.3f, 0.4f}},
                         Case{{-3, -4, 0}, {-0.3f, -0.4f}}, Case{{0, 2, 0}, {0, 0.5f}},
                         Case{{0, -2, 0}, {0, -0.5f}}}) {
        hero->node().localPosition = c.hero;
        path.AttackIgnoringDistance = true;
        // The same offset that makes the path wait in the test above; the flag must override it,
        // so the very first step already moves.
        path.SetTimeOffset(-2);
        path.Reset();
        const Vec2 step = path.GetNextStep();
        EXPECT_NEAR(step.x, c.step.x, 1e-6) << c.hero.x << ", " << c.hero.y;
        EXPECT_NEAR(step.y, c.step.y, 1e-6) << c.hero.x << ", " << c.hero.y;
    }
}

TEST_F(AttackPathTest, WithoutAHeroItStands) {
    path.Hero = nullptr;
    path.Reset();
    EXPECT_EQ(path.GetNextStep(), Vec2{});
    EXPECT_EQ(activations, 0);
}

TEST(PathSegment, CutsItsDisplacementIntoEqualStepsAndFinishesAtAHundredPerCent) {
    // The second value is the percentage covered per step: 25 gives 100 / 25 = 4 steps, each a
    // quarter of {10, 0}. Finished() turns true after the fourth step, not during it.
    PathSegment segment({10, 0}, 25);
    segment.Reset();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(segment.Finished());
        EXPECT_EQ(segment.GetNextStep(), (Vec2{2.5f, 0}));
    }
    EXPECT_TRUE(segment.Finished());
}

// Which segment each of the first steps comes from: segment i moves by (10^i, 0) in one step.
std::vector<int> segmentsPlayed(PathSegmentContainer& container, int steps) {
    container.Reset();
    std::vector<int> played;
    for (int i = 0; i < steps; ++i) {
        const float x = container.GetNextStep().x;
        // Zero is handled first because log10(0) is minus infinity and has no integer value.
        // Otherwise the exponent is the segment's index, as in log10(100) = 2, and rounding
        // removes small float errors.
        played.push_back(x == 0 ? -1 : static_cast<int>(std::lround(std::log10(x))));
    }
    return played;
}

TEST(PathSegmentContainer, PlaysTheWayInOnceThenGoesRoundOrStops) {
    struct Case {
        const char* what;
        bool loop;
        // The index at which the next round starts. With 1 of 3 segments, play goes 0, 1, 2 and
        // then back to 1. It must name an existing segment: 3, 7 and -1 do not, and the path stops
        // after one pass.
        int sleep;
        std::vector<int> played;  // -1: a zero step
    };
    const Case cases[] = {
        {"loop after a way in of one", true, 1, {0, 1, 2, 1, 2, 1, 2}},
        {"loop over all", true, 0, {0, 1, 2, 0, 1, 2, 0}},
        {"no loop", false, 1, {0, 1, 2, -1, -1, -1, -1}},
        {"a way in of every segment leaves no round: it stops", true, 3, {0, 1, 2, -1, -1, -1, -1}},
        {"longer than the path: it stops", true, 7, {0, 1, 2, -1, -1, -1, -1}},
        {"a negative way in: it stops", true, -1, {0, 1, 2, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathSegmentContainer container;
        for (const float x : {1.0f, 10.0f, 100.0f}) {
            // 100 per cent per step finishes a segment in a single call, so each returned step
            // names exactly one segment.
            container.segments.emplace_back(Vec2{x, 0}, 100);
        }
        container.loop = c.loop;
        container.firstMoveSleepSegmentsCount = c.sleep;
        EXPECT_EQ(segmentsPlayed(container, 7), c.played);
    }
    PathSegmentContainer empty;
    EXPECT_EQ(segmentsPlayed(empty, 2), (std::vector<int>{-1, -1}));
}

TEST(MoveScript, MovesByPhysicsStepsDirectlyOrThroughItsBodyAndStandsWhilePaused) {
    GameScene game;
    SceneObject& cloud = game.create("cloud");
    // A quarter turn makes the cloud's own x axis point up, so a speed along x must show as
    // movement in y.
    cloud.node().localRotation = {0, 0, 90};
    MoveScript& drift = cloud.addComponent<MoveScript>();
    drift.moveType = MoveScript::MoveType::Direct;
    drift.Speed = {0.1f, 0};
    SceneObject& balloon = game.create("balloon");
    Body2D& body = balloon.addComponent<Body2D>();
    // Without gravity nothing else changes the velocity, so it can be compared exactly with the
    // script's speed.
    body.gravityScale = 0;
    balloon.addComponent<MoveScript>().Speed = {2, 1};
    game.start();
    game.frame(59);  // one second: 50 physics steps
    EXPECT_NEAR(cloud.node().position().x, 0, 1e-4);
    // 50 steps of 0.1 make 5. The tolerance allows one step more or less, depending on how the
    // frames fall against the physics steps.
    EXPECT_NEAR(cloud.node().position().y, 5, 0.11f) << "turned with the cloud: up, 0.1 a step";
    EXPECT_EQ(body.velocity, (Vec2{2, 1}));
    EXPECT_NEAR(balloon.node().position().x, 2, 0.05f);

    body.velocity = {0, -3};  // a knock
    // Two frames last about 33 ms, enough for at least one physics step of 20 ms, in which the
    // script writes its speed again.
    game.frame(2);
    EXPECT_EQ(body.velocity, (Vec2{2, 1})) << "back to its speed at the next step";
    balloon.getComponent<MoveScript>()->setVelocity = false;
    body.velocity = {0, -3};
    game.frame(2);
    EXPECT_EQ(body.velocity, (Vec2{0, -3})) << "not allowed to set it";

    // The body still carries {0, -3} at this point, so the zero velocity checked below is set
    // during the pause and isn't left over.
    balloon.getComponent<MoveScript>()->setVelocity = true;
    // A form that pauses the game but leaves its clock running, as the level chooser does.
    ApplicationService::Instance().GamePaused = true;
    const Vec3 cloudAt = cloud.node().position();
    game.frame(10);
    EXPECT_EQ(body.velocity, Vec2{}) << "a paused body stands";
    EXPECT_EQ(cloud.node().position(), cloudAt) << "a paused cloud stays";
    ApplicationService::Instance().GamePaused = false;
    game.frame(2);
    EXPECT_EQ(body.velocity, (Vec2{2, 1})) << "back to its speed after the pause";
}

}  // namespace
}  // namespace tam
