/*
 * Follows steering from a finger to the object it moves. Press and release handlers set or clear
 * one flag each on the SteeringPanel; on the next frame the panel turns the flags into a direction
 * for its Target, which registers itself when the scene starts. PressButton sits in front of this
 * and calls the handlers through bindings that name them as text. A frame must therefore run
 * between a handler call and a look at the direction.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "game/motion/PressButton.h"
#include "game/motion/SteeredTarget.h"
#include "game/motion/SteeringPanel.h"

namespace tam {
namespace {

using testing::GameScene;

TEST(SteeringPanel, TurnsHeldButtonsIntoADirectionRightOverLeftAndUpOverDown) {
    struct Case {
        const char* what;
        bool up, down, left, right;
        Vec2 defaultDirection;
        Vec2 expected;
    };
    // Each axis is settled on its own. In the last case left is held, so x is -1 and the default
    // 0.5 is not used, while y has no button and takes the default 1: the result is {-1, 1}.
    const Case cases[] = {
        {"nothing held", false, false, false, false, {}, {0, 0}},
        {"left and right together", false, false, true, true, {}, {1, 0}},
        {"up and down together", true, true, false, false, {}, {0, 1}},
        {"a diagonal is not shortened", false, true, true, false, {}, {-1, -1}},
        {"an axis with neither takes the default", false, false, true, false, {0.5f, 1}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene game;
        SteeringPanel& panel = game.create("panel").addComponent<SteeringPanel>();
        SteeredTarget& kite = game.create("kite").addComponent<SteeredTarget>();
        panel.DefaultDirection = c.defaultDirection;
        game.start();
        // Each case builds a new scene, so the static instance must point to this round's panel
        // and not to the one before.
        ASSERT_EQ(SteeringPanel::Instance.get(), &panel);
        ASSERT_EQ(panel.Target.get(), &kite) << "the target hands itself to the panel";
        if (c.up)
            panel.OnUpDown();
        if (c.down)
            panel.OnDownDown();
        if (c.left)
            panel.OnLeftDown();
        if (c.right)
            panel.OnRightDown();
        game.frame();
        EXPECT_EQ(kite.Direction(), c.expected);
        // The question is answered by the resulting direction, not by the flags: a default
        // direction with no button held also counts, as the next test shows.
        EXPECT_EQ(panel.IsAnyDown(), c.expected != Vec2{});
    }
}

TEST(SteeringPanel, TheDefaultDirectionMovesTheTargetAndWithoutATargetNothingIsWritten) {
    GameScene game;
    SteeringPanel& panel = game.create("panel").addComponent<SteeringPanel>();
    panel.DefaultDirection = {1, 0};
    SceneObject& kiteObject = game.create("kite");
    SteeredTarget& kite = kiteObject.addComponent<SteeredTarget>();
    game.start();
    game.frame(60);
    // 60 frames are one second, and no button is pressed, so the movement comes from
    // DefaultDirection alone.
    EXPECT_GT(kiteObject.node().position().x, 1.5f);
    EXPECT_TRUE(panel.IsAnyDown());

    // The kite reference is dead once this has taken effect. DefaultDirection is still {1, 0}, yet
    // IsAnyDown() must turn false, because without a target there is no steering.
    game.engine.destroy(kiteObject);
    game.frame();
    EXPECT_FALSE(panel.Target) << "a target that is gone is let go";
    EXPECT_FALSE(panel.IsAnyDown());
    (void)kite;
}

TEST(SteeringPanel, ReleasingAButtonClearsOnlyItsOwnFlag) {
    GameScene game;
    SteeringPanel& panel = game.create("panel").addComponent<SteeringPanel>();
    SteeredTarget& kite = game.create("kite").addComponent<SteeredTarget>();
    game.start();
    panel.OnUpDown();
    panel.OnRightDown();
    // Up and right were both held, which would give {1, 1}. Releasing up before the frame leaves
    // {1, 0}, and releasing right afterwards leaves nothing.
    panel.OnUpUp();
    game.frame();
    EXPECT_EQ(kite.Direction(), (Vec2{1, 0}));
    panel.OnRightUp();
    game.frame();
    EXPECT_EQ(kite.Direction(), (Vec2{0, 0}));
}

// A press button bound to the panel's right arrow, the way a scene binds it.
class PressButtonTest : public ::testing::Test {
  protected:
    PressButtonTest() {
        // The bindings below give their methods as text, "SteeringPanel.OnRightDown", so the
        // component types are registered before they are used.
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        SceneObject& panelObject = game.create("panel");
        panel = &panelObject.addComponent<SteeringPanel>();
        SceneObject& arrow = game.create("right", {3, -3, 0});
        // Centred at {3, -3}, the button covers x from 2.25 to 3.75 and y from -3.75 to -2.25. The
        // points {0, 0} and {-2, 2} used by the tests are well outside.
        arrow.addComponent<BoxCollider2D>().size = {1.5f, 1.5f};
        button = &arrow.addComponent<PressButton>();
        button->onPress.push_back({&panelObject, "SteeringPanel.OnRightDown", {}});
        button->onRelease.push_back({&panelObject, "SteeringPanel.OnRightUp", {}});
        game.start();
    }
    GameScene game;
    SteeringPanel* panel = nullptr;
    PressButton* button = nullptr;
};

TEST_F(PressButtonTest, HoldsWhileTheFingerIsDownEvenWhenItSlidesOff) {
    game.press({3, -3, 0});
    EXPECT_TRUE(panel->rightDown);
    // The hold belongs to the finger and not to its place, so moving out of the box must not
    // release, and the release must count even though it happens elsewhere.
    game.moveTo({-2, 2, 0});
    EXPECT_TRUE(panel->rightDown) << "still the same finger";
    game.release({-2, 2, 0});
    EXPECT_FALSE(panel->rightDown) << "let go off the button";
    EXPECT_FALSE(button->held());
}

TEST_F(PressButtonTest, ASecondFingerOrAPressBesideItDoesNothing) {
    game.press({0, 0, 0});
    EXPECT_FALSE(panel->rightDown);
    game.release({0, 0, 0});
    game.press({3, -3, 0}, 0);
    // Finger 1 lands on a button that finger 0 already holds. It must not take over the hold, or
    // its release would clear the flag while finger 0 is still down.
    game.press({3, -3, 0}, 1);
    game.release({3, -3, 0}, 1);
    EXPECT_TRUE(panel->rightDown) << "the first finger still holds it";
    game.release({3, -3, 0}, 0);
    EXPECT_FALSE(panel->rightDown);
}

TEST_F(PressButtonTest, SwitchedOffWhileHeldItLetsGo) {
    game.press({3, -3, 0});
    // No finger has been released here, so the letting go must come from the switching off itself;
    // otherwise the panel would keep steering right.
    button->object().setActive(false);
    EXPECT_FALSE(panel->rightDown);
}

}  // namespace
}  // namespace tam
