/*
 * Checks how Factory::Instantiate copies a scene object: which parts the copy takes over, where it
 * is placed, and when it is destroyed again. The fixture builds one template with a tag, a scale,
 * a disabled component and a child, and each test starts the game before copying it.
 */
#include "game/common/Factory.h"

#include <gtest/gtest.h>

#include "engine/reflection/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "game/common/Rotator.h"

namespace tam {
namespace {

using testing::GameScene;

struct Unregistered : Component {
    TAM_COMPONENT(Unregistered)
};

class FactoryTest : public ::testing::Test {
  protected:
    FactoryTest() : original(game.create("spark", {1, 1, 0})) {
        // Copying leaves out component types the registry does not know, so without this the copy
        // would have no Rotator. The fixture is built anew for each test, hence registerOnce.
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        original.setTag("effect");
        original.node().localRotation = {0, 0, 45};
        original.node().localScale = {2, 2, 1};
        Rotator& rotator = original.addComponent<Rotator>();
        rotator.rotStep = -3;
        // Differs on purpose from an enabled component, so the copy test can tell that the flag is
        // carried over along with rotStep.
        rotator.setEnabled(false);
        game.create("glow", {1.5f, 1, 0}, &original);
    }
    GameScene game;
    SceneObject& original;
};

TEST_F(FactoryTest, ACopyHasTheTemplatesPartsAtTheGivenPlaceWithoutRotation) {
    game.start();
    SceneObject* copy = Factory::Instantiate(original, Vec3{-2, 3, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "spark");
    EXPECT_EQ(copy->tag(), "effect");
    EXPECT_EQ(copy->node().parent(), nullptr);
    EXPECT_EQ(copy->node().position(), Vec3(-2, 3, 0));
    EXPECT_EQ(copy->node().rotation(), Vec3(0, 0, 0));
    EXPECT_EQ(copy->node().localScale, Vec3(2, 2, 1));
    const Rotator* rotator = copy->getComponent<Rotator>();
    ASSERT_NE(rotator, nullptr);
    EXPECT_EQ(rotator->rotStep, -3);
    EXPECT_FALSE(rotator->enabled());
    ASSERT_NE(copy->node().find("glow"), nullptr);
    EXPECT_NE(copy, &original);
}

TEST_F(FactoryTest, OnlyAPositiveLifetimeDestroysTheCopy) {
    game.start();
    // Given an object instead of a point, the copy takes that object's position, here (1, 1, 0).
    // No lifetime is passed, so this copy must stay.
    SceneObject& keeper = *Factory::Instantiate(original, original);
    Ref<SceneObject> shortLived = Factory::Instantiate(original, Vec3{}, 5);
    Ref<SceneObject> kept = &keeper;
    EXPECT_EQ(keeper.node().position(), Vec3(1, 1, 0));
    // At 60 frames a second, 5 seconds are 300 frames: the copy is checked after 297 and again
    // after 303, which leaves three frames of tolerance on either side.
    game.frame(60 * 5 - 3);
    EXPECT_TRUE(shortLived);
    game.frame(6);
    EXPECT_FALSE(shortLived);
    EXPECT_TRUE(kept);
}

TEST_F(FactoryTest, UnregisteredComponentsAreLeftOutWithOneLine) {
    original.addComponent<Unregistered>();
    game.start();
    SceneObject* copy = Factory::Instantiate(original, Vec3{});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Unregistered>(), nullptr);
    EXPECT_EQ(
        GameScene::loggedCount(
            "Factory.Instantiate /spark: component type Unregistered is not registered and is "
            "left out of the copy"),
        1);
}

}  // namespace
}  // namespace tam
