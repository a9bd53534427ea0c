/*
 * Checks what an electronic piece shows for its state: the voltage marks, which need advanced
 * information, a slot and a closed loop together, and the picture, which needs only the slot and
 * the loop. Tests set the piece's fields directly, run a frame so that the piece reacts, and then
 * read the sprite and the active flags. Reversing the battery is tested by calling its handler
 * without a frame.
 */
#include "game/components/ElectronicPuzzle.h"

#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "game/GameScene.h"
#include "game/dragsnap/Highlight.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::GameScene;

class ElectronicPuzzleTest : public ::testing::Test {
  protected:
    // The members are initialised in the order of their declaration, so the scene and the bulb
    // object must stay declared ahead of the references made from them. The game is not started
    // here, which lets a test still change the pictures or the arrow's rotation first.
    ElectronicPuzzleTest()
        : bulbObject(game.create("bulb")),
          sprite(bulbObject.addComponent<Sprite>()),
          arrow(game.create("voltage_arrow", {}, &bulbObject)),
          label(game.create("voltage_desc", {}, &bulbObject)),
          bulb(bulbObject.addComponent<ElectronicPuzzle>()),
          slot(game.create("bulb_c").addComponent<Highlight>()) {
        sprite.image = "bulb";
        bulb.spriteOn = "bulb_on";
    }

    // Sets both ends of the link between piece and slot, so that the two agree just as they would
    // after a real snap, and clears both again when unplugged.
    void plug(bool in) {
        bulb.SnappedTo = in ? &slot : nullptr;
        slot.SnappedPuzzle = in ? &bulb : nullptr;
    }

    GameScene game;
    SceneObject& bulbObject;
    Sprite& sprite;
    SceneObject& arrow;
    SceneObject& label;
    ElectronicPuzzle& bulb;
    Highlight& slot;
};

struct MarksCase {
    bool advancedInfo;
    bool plugged;
    bool closed;
    bool marksShown;
    const char* picture;
};

class VoltageMarksTest : public ElectronicPuzzleTest,
                         public ::testing::WithParamInterface<MarksCase> {};

TEST_P(VoltageMarksTest, MarksNeedAllThreeAndThePictureNeedsACurrentThroughThePiece) {
    const MarksCase c = GetParam();
    game.start();
    bulb.ShowAdvInfo = c.advancedInfo;
    plug(c.plugged);
    bulb.LoopIsClosed = c.closed;
    game.frame();
    EXPECT_EQ(arrow.activeSelf(), c.marksShown);
    EXPECT_EQ(label.activeSelf(), c.marksShown);
    EXPECT_EQ(sprite.image, c.picture);
}

// The fourth row separates the two rules: without advanced information the marks stay hidden, yet
// the plugged piece in a closed loop still shows bulb_on. The second and third rows each take away
// one condition and lose both marks and picture.
INSTANTIATE_TEST_SUITE_P(Rows, VoltageMarksTest,
                         ::testing::Values(MarksCase{true, true, true, true, "bulb_on"},
                                           MarksCase{true, false, true, false, "bulb"},
                                           MarksCase{true, true, false, false, "bulb"},
                                           MarksCase{false, true, true, false, "bulb_on"},
                                           MarksCase{false, false, false, false, "bulb"}),
                         [](const auto& marks) {
                             const MarksCase& c = marks.param;
                             return std::string(c.advancedInfo ? "InfoOn" : "InfoOff") +
                                    (c.plugged ? "Plugged" : "Loose") +
                                    (c.closed ? "Closed" : "Open");
                         });

TEST_F(ElectronicPuzzleTest, ThePictureGoesBackWhenTheLoopOpens) {
    game.start();
    plug(true);
    bulb.LoopIsClosed = true;
    // This frame switches to the on picture; without it the loop would open before the piece had
    // reacted, and the test would pass without any change back.
    game.frame();
    bulb.LoopIsClosed = false;
    game.frame();
    EXPECT_EQ(sprite.image, "bulb");
}

TEST_F(ElectronicPuzzleTest, WithoutAnOnPictureTheOffPictureStays) {
    bulb.spriteOn.clear();
    game.start();
    plug(true);
    bulb.LoopIsClosed = true;
    game.frame();
    EXPECT_EQ(sprite.image, "bulb");
}

TEST_F(ElectronicPuzzleTest, TwoReversalsTurnTheArrowBack) {
    arrow.node().localRotation = {-30, 0, 90};
    game.start();
    // A reversal turns the arrow by 180 degrees about x: -30 becomes 150, and the second one must
    // read -30 again, not 330. The z angle of 90 has to survive both.
    bulb.OnBatteryRotated();
    EXPECT_NEAR(arrow.node().localRotation.x, 150, 1e-4);
    bulb.OnBatteryRotated();
    EXPECT_NEAR(arrow.node().localRotation.x, -30, 1e-4);
    EXPECT_EQ(arrow.node().localRotation.z, 90);
}

TEST_F(ElectronicPuzzleTest, AComponentWithoutPictureOrMarksIsReportedAndWorks) {
    SceneObject& wire = game.create("wire");
    auto& plain = wire.addComponent<ElectronicPuzzle>();
    game.start();
    plain.LoopIsClosed = true;
    game.frame();
    EXPECT_TRUE(GameScene::logged("sprite == null wire"));
    // Nothing is expected of the result: the call just has to return although there is no arrow to
    // turn.
    plain.OnBatteryRotated();
}

// ShowAdvInfo is left at its default while the other two conditions hold, so the default alone
// must keep the marks hidden.
TEST_F(ElectronicPuzzleTest, WithoutALevelControllerNoMarksShow) {
    game.start();
    plug(true);
    bulb.LoopIsClosed = true;
    game.frame();
    EXPECT_FALSE(arrow.activeSelf());
}

}  // namespace
}  // namespace tam
