/*
 * Drops bodies into small worlds, runs the engine in fixed steps and checks where they come to
 * rest. World builds the ground and the bodies first; start then hands the scene to the engine,
 * and only after that do steps or seconds move time on. Tests with a table make a new World for
 * every case, so no speed or position carries over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/session/Engine.h"

namespace tam::test {
namespace {

// A unit box body dropped from (x, 3) onto a ground of 10 × 1 whose top is at y = 0. Each
// case of a table builds its own world.
class World {
  public:
    World() {
        ground = &scene->create("ground");
        // The centre lies half the ground's height of 1 below zero, which puts the top at y = 0. A
        // unit box resting on it therefore has its centre at y = 0.5.
        ground->node().localPosition = {0, -0.5f, 0};
        groundBox = &ground->addComponent<BoxCollider2D>();
        groundBox->size = {10, 1};
    }
    Body2D& dropped(const std::string& name, Vec3 at = {0, 3, 0}) {
        SceneObject& o = scene->create(name);
        o.node().localPosition = at;
        o.addComponent<BoxCollider2D>();
        return o.addComponent<Body2D>();
    }
    // Can be called once per world, as owned is empty afterwards. The raw pointers stay good
    // because the move passes on the same Scene object.
    void start() { engine.setScene(std::move(owned)); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(Time::fixedDeltaTime);
        }
    }
    // The cast drops a fraction of a step, so the time run may fall just short of s.
    void seconds(float s) { steps(static_cast<int>(s / Time::fixedDeltaTime)); }

    Engine engine;
    std::unique_ptr<Scene> owned = std::make_unique<Scene>("Test", 0);
    // Initialised from owned, so it must stay declared after it.
    Scene* scene = owned.get();
    SceneObject* ground = nullptr;
    BoxCollider2D* groundBox = nullptr;
};

float y(const Body2D& b) {
    return b.node().position().y;
}

class Contact : public ::testing::Test, public World {};

TEST_F(Contact, ABodyLandsOnTheGroundAndRestsOnItsTop) {
    Body2D& stone = dropped("stone");
    start();
    seconds(2);
    EXPECT_NEAR(y(stone), 0.5f, 1e-4) << "its bottom on the ground's top";
    EXPECT_EQ(stone.velocity.y, 0);
    seconds(1);
    EXPECT_NEAR(y(stone), 0.5f, 1e-4) << "and it stays there";
}

TEST_F(Contact, BouncinessTurnsTheSpeedBackUntilItIsTooSmallToBounce) {
    struct Case {
        float bounciness;
        bool bouncesUp;
    };
    for (const Case c : {Case{0, false}, Case{0.5f, true}, Case{1, true}}) {
        SCOPED_TRACE(c.bounciness);
        World fixture;  // a fresh world per case
        Body2D& ball = fixture.dropped("ball");
        ball.bounciness = c.bounciness;
        fixture.start();
        float highestAfterFirstHit = -1;
        bool hit = false;
        for (int i = 0; i < 150; ++i) {
            fixture.steps(1);
            // Resting height is 0.5, so a centre below 0.6 counts as having reached the ground.
            // From then on the loop keeps the highest point, leaving the start height of 3 out of
            // it.
            hit = hit || y(ball) < 0.6f;
            if (hit) {
                highestAfterFirstHit = std::max(highestAfterFirstHit, y(ball));
            }
        }
        EXPECT_TRUE(hit);
        // The drop is 2.5 units. If half the speed comes back, the rebound is about a quarter of
        // that, 0.625, and the centre reaches roughly 1.1, just over the limit of 1.
        EXPECT_EQ(highestAfterFirstHit > 1.0f, c.bouncesUp) << highestAfterFirstHit;
        // Bounciness 1 is left out because such a ball gives back its full speed and need not
        // settle.
        if (c.bounciness < 1) {
            fixture.seconds(10);
            EXPECT_NEAR(y(ball), 0.5f, 1e-3) << "comes to rest";
        }
    }
}

TEST_F(Contact, OnlySolidStaticCollidersStopABody) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each change is
        // made before start, so the body meets it from the first step.
        void (*change)(World&, Body2D&);
        bool stopped;
    };
    const Case cases[] = {
        {"solid ground", [](World&, Body2D&) {}, true},
        {"ground is a trigger", [](World& f, Body2D&) { f.groundBox->isTrigger = true; }, false},
        {"ground collider off", [](World& f, Body2D&) { f.groundBox->setEnabled(false); }, false},
        {"ground has a body too",
         [](World& f, Body2D&) { f.ground->addComponent<Body2D>().isKinematic = true; }, false},
        {"falling body has no collider",
         [](World&, Body2D& b) { b.object().getComponent<BoxCollider2D>()->setEnabled(false); },
         false},
        {"a circle body",
         [](World&, Body2D& b) {
             b.object().getComponent<BoxCollider2D>()->setEnabled(false);
             // With this radius the circle rests at the same height as the box, so one threshold
             // serves both shapes.
             b.object().addComponent<CircleCollider2D>().radius = 0.5f;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World fixture;
        Body2D& stone = fixture.dropped("stone");
        c.change(fixture, stone);
        fixture.start();
        fixture.seconds(2);
        // A stopped body rests at 0.5, while one that passes through has fallen far below 0.4
        // after two seconds.
        EXPECT_EQ(y(stone) > 0.4f, c.stopped) << y(stone);
    }
}

TEST_F(Contact, AWallStopsASidewaysBodyOnTheSideItCameFrom) {
    SceneObject& wall = scene->create("wall");
    wall.node().localPosition = {3, 2, 0};
    wall.addComponent<BoxCollider2D>().size = {1, 4};
    Body2D& cart = dropped("cart", {0, 0.5f, 0});
    cart.velocity = {4, 0};
    start();
    seconds(2);
    // The wall is 1 wide around x = 3, so its left side is at 2.5; half the cart's width less
    // gives 2. Unhindered at speed 4, the cart would have covered 8 units.
    EXPECT_NEAR(cart.node().position().x, 2.0f, 1e-4) << "touching the wall's left side";
    EXPECT_EQ(cart.velocity.x, 0);
    EXPECT_NEAR(y(cart), 0.5f, 1e-4) << "still on the ground";
}

}  // namespace
}  // namespace tam::test
