/*
 * Steps bodies through engine frames and compares their speed and place with sums worked out by
 * hand. Bodies are added to the scene first and move once start() and frames() have run. The frame
 * length equals the fixed step, so a count of frames is also a count of steps.
 */
#include "engine/physics/Body2D.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace tam::test {
namespace {

class Body2DStep : public EngineFixture {
  protected:
    Body2D& body(const std::string& name) {
        Body2D& b = scene.create(name).addComponent<Body2D>();
        return b;
    }
    static float y(const Body2D& b) { return b.node().position().y; }
};

TEST_F(Body2DStep, FallsUnderGravityAtFiftyStepsASecond) {
    Body2D& stone = body("stone");
    start();
    frames(50, Time::fixedDeltaTime);
    // Velocity first, then position, each step: y = -g dt² (1 + 2 + … + 50).
    EXPECT_NEAR(stone.velocity.y, -9.81f, 1e-3);
    // The steps sum to 50 · 51 / 2 = 1275, so the fall is about 5.003 units, not the 4.905 of the
    // continuous formula.
    EXPECT_NEAR(y(stone), -9.81f * 0.02f * 0.02f * 1275, 1e-3);
    EXPECT_FLOAT_EQ(stone.node().position().x, 0);
}

TEST_F(Body2DStep, ForceActsForOneStepDividedByMass) {
    Body2D& cart = body("cart");
    cart.gravityScale = 0;
    cart.mass = 2;
    start();
    cart.AddForce({10, 0});
    frames(1, Time::fixedDeltaTime);
    EXPECT_NEAR(cart.velocity.x, 10.0f / 2 * 0.02f, 1e-5);
    frames(1, Time::fixedDeltaTime);
    EXPECT_NEAR(cart.velocity.x, 0.1f, 1e-5) << "the force is used up";
    // Speed changes before place, so the first step already moves at 0.1 and two steps give 0.004.
    EXPECT_NEAR(cart.node().position().x, 0.1f * 0.02f * 2, 1e-5);
}

TEST_F(Body2DStep, KinematicBodyKeepsItsVelocityAndPausedTimeHoldsIt) {
    Body2D& lift = body("lift");
    lift.isKinematic = true;
    lift.velocity = {0, 1};
    Body2D& stone = body("stone");
    start();
    frames(50, Time::fixedDeltaTime);
    // 1 unit a second over 50 steps of 0.02 s, with no pull of gravity, gives 1 unit.
    EXPECT_NEAR(y(lift), 1.0f, 1e-4);
    engine.time().timeScale = 0;
    const float before = y(stone);
    frames(50, Time::fixedDeltaTime);
    EXPECT_FLOAT_EQ(y(stone), before);
    EXPECT_NEAR(y(lift), 1.0f, 1e-4);
}

TEST_F(Body2DStep, BodyUnderATurnedParentFallsInWorldSpace) {
    SceneObject& frame = scene.create("frame");
    // A fall added to the local position would run along world x and be doubled by the scale.
    frame.node().localRotation = {0, 0, 90};
    frame.node().localScale = {2, 2, 1};
    Body2D& stone = frame.createChild("stone").addComponent<Body2D>();
    start();
    frames(50, Time::fixedDeltaTime);
    EXPECT_NEAR(stone.node().position().x, 0, 1e-4);
    EXPECT_NEAR(y(stone), -9.81f * 0.02f * 0.02f * 1275, 1e-3);
}

TEST_F(Body2DStep, DestroyedOrDisabledBodiesStopTakingSteps) {
    Body2D& gone = body("gone");
    Body2D& resting = body("resting");
    start();
    engine.destroy(gone.object());
    resting.setEnabled(false);
    frames(50, Time::fixedDeltaTime);
    EXPECT_FLOAT_EQ(y(resting), 0);
}

}  // namespace
}  // namespace tam::test
