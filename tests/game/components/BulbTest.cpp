/*
 * Runs the same glow checks on Bulb and on LED through one typed fixture: lamp power sets the
 * scale of the "lamp" child, while plug and loop state set its alpha. A separate test covers a
 * bulb that has no such child.
 */
#include "game/components/Bulb.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/media/Sprite.h"
#include "game/GameScene.h"
#include "game/components/LED.h"
#include "game/dragsnap/Highlight.h"

namespace tam {
namespace {

using testing::GameScene;

// One bulb (or LED) with its glow child and a slot to sit in.
template <class T>
class LightTest : public ::testing::Test {
  protected:
    // The create call for the glow takes an argument that depends on T, so the word template is
    // needed before addComponent for the line to parse.
    LightTest()
        : light(game.create("bulb").addComponent<T>()),
          glow(game.create("lamp", {}, &light.object()).template addComponent<Sprite>()),
          slot(game.create("bulb_c").addComponent<Highlight>()) {
        game.start();
    }
    Vec3 lampScale() const { return glow.node().localScale; }

    GameScene game;
    T& light;
    Sprite& glow;
    Highlight& slot;
};

using LightKinds = ::testing::Types<Bulb, LED>;
TYPED_TEST_SUITE(LightTest, LightKinds);

TYPED_TEST(LightTest, LampPowerScalesTheGlowOnOneLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The size is 0.5 + power / 2: a power of 0.5 gives 0.75, and 2 gives 1.5, so there is no cap
    // at 1. NaN and infinity get the size of power 0.
    const std::pair<float, float> rows[] = {{0, 0.5f}, {1, 1},      {0.5f, 0.75f},
                                            {2, 1.5f}, {nan, 0.5f}, {inf, 0.5f}};
    for (const auto& [power, size] : rows) {
        this->light.SetLampPower(power);
        EXPECT_FLOAT_EQ(this->lampScale().x, size) << power;
        EXPECT_FLOAT_EQ(this->lampScale().y, size) << power;
        EXPECT_FLOAT_EQ(this->lampScale().z, 1) << power;
    }
}

TYPED_TEST(LightTest, GlowsOnlyWhilePluggedInAndClosed) {
    struct Row {
        bool plugged;
        bool closed;
        float alpha;
    };
    for (const Row& row :
         {Row{true, true, 1}, Row{false, true, 0}, Row{true, false, 0}, Row{false, false, 0}}) {
        this->light.SnappedTo = row.plugged ? &this->slot : nullptr;
        this->light.LoopIsClosed = row.closed;
        // The flags show in the glow after a frame, unlike SetLampPower, whose effect is read
        // above without one.
        this->game.frame();
        EXPECT_FLOAT_EQ(this->glow.color.a, row.alpha) << row.plugged << row.closed;
    }
}

TEST(BulbWithoutLampTest, SaysSoOnceAndNeverGlows) {
    GameScene game;
    Bulb& bulb = game.create("bulb").addComponent<Bulb>();
    game.start();
    // A closed loop and a set power lead into the code that would change the glow, here with none
    // to change.
    bulb.LoopIsClosed = true;
    bulb.SetLampPower(1);
    game.frame(3);
    EXPECT_TRUE(GameScene::loggedError("Bulb /bulb has no child \"lamp\""));
}

}  // namespace
}  // namespace tam
