/*
 * Checks that an animation player enters only states it lists, and runs their clock at its own
 * speed.
 */
#include "engine/media/AnimationPlayer.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace tam::test {
namespace {

TEST_F(EngineFixture, AnimationPlayerPlaysOnlyItsNamedStates) {
    auto& player = scene.create("door").addComponent<AnimationPlayer>();
    player.states = {"Closed", "Opening"};
    player.speed = 2;
    start();
    EXPECT_TRUE(player.Play("Opening"));
    frames(1, 0.25f);
    EXPECT_EQ(player.current, "Opening");
    // A quarter of a second at speed 2 gives 0.5.
    EXPECT_FLOAT_EQ(player.stateTime(), 0.5f);
    // A refused state leaves the current one playing and logs the object's path.
    EXPECT_FALSE(player.Play("Flying"));
    EXPECT_EQ(player.current, "Opening");
    EXPECT_EQ(errors(), (std::vector<std::string>{"animation state Flying not found on /door"}));
    EXPECT_TRUE(player.Play("Opening"));
    EXPECT_FLOAT_EQ(player.stateTime(), 0) << "playing a state starts it again";
}

}  // namespace
}  // namespace tam::test
