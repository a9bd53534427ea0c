/*
 * Plays small boards through the level controller and checks what comes out: closed loops, lamp
 * size, formula text, sounds, log lines and where pieces end up. A test creates pieces and slots
 * by name and starts the board, which pairs them; pieces are seated directly, before or after the
 * start, or moved with a finger. After a change on a running board a frame usually has to pass
 * before the loops and the lamps are checked. The formula is rewritten later still, so tests
 * either run enough frames for the delay or call SetLoopsText themselves.
 */
#include "game/circuit/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "game/circuit/LevelBoard.h"
#include "game/common/Rotator.h"
#include "game/components/Bulb.h"
#include "game/components/Buzzer.h"
#include "game/components/LED.h"
#include "game/components/RotateButton.h"
#include "game/components/Slider.h"
#include "game/components/Switch.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::GameScene;
using testing::LevelBoard;
using testing::LevelParts;

// Taken from the rules, so that a board built for any level has as many loop overlays as the level
// has loops.
int loopsOf(int level) {
    return LevelRules::For(level).LoopCount();
}

// Stands for the power of the lamp: 0.5 when dark and 0.5 + 0.5 * power when lit, so half power
// reads 0.75 and full power 1.
float lampScale(const Bulb& bulb) {
    return bulb.lamp->node().localScale.x;
}
// 0 for a dark lamp and 1 for a lit one; together with the size it tells a dark bulb from one that
// is merely small.
float lampAlpha(const Bulb& bulb) {
    return bulb.lamp->getComponent<Sprite>()->color.a;
}

// Despite the name, the switch is open when on is false, as level 8 needs for its first one. The
// child with the Rotator is created before the state is set, and the state is assigned directly
// instead of through SwitchState, so the tests can choose it before the level starts.
Switch& closedSwitch(LevelBoard& board, std::string name, Vec3 at, bool on = true) {
    Switch& lever = board.component<Switch>(std::move(name), at);
    board.game.create("palka_k", at + Vec3{0, 0.4f, 0}, &lever.object()).addComponent<Rotator>();
    lever.On = on;
    return lever;
}

// Left column: pieces at x = -6; right column: their slots at x = 4.
Vec3 pieceAt(int row) {
    // Rows are 1.2 apart going down from y = 4: row 0 is at 4, row 3 at 0.4 and row 8 at -5.6. A
    // piece and its slot share a row number, which keeps the two columns level and the pieces
    // clear of one another.
    return {-6, 4 - 1.2f * static_cast<float>(row), 0};
}
Vec3 slotAt(int row) {
    return {4, 4 - 1.2f * static_cast<float>(row), 0};
}

// Both pieces lie on the tray, so the loop is open. The counts of two are the pieces alone: the
// two slots are neither elements nor things to drag.
TEST(GameManagerStartTest, FirstFrameOfLevelOneShowsNothingAndAsksForNoAd) {
    LevelBoard board(1);
    board.component("battery", pieceAt(0));
    board.lamp<Bulb>("bulb", pieceAt(1));
    board.slot("battery_c", slotAt(0));
    board.slot("bulb_c", slotAt(1));
    board.start();
    EXPECT_EQ(board.controller().closedLoopsCount, 0);
    EXPECT_EQ(LevelBoard::display().NumberOfVisibleLoops(), 0);
    EXPECT_EQ(LevelBoard::interstitialRequests(), 0);
    EXPECT_FALSE(AdsController::lastShowedAt());
    EXPECT_EQ(board.controller().Elements->size(), 2u);
    EXPECT_EQ(board.drag.objects().size(), 2u);
    EXPECT_EQ(board.drag.owner(), &board.controller());
}

// The time of the last ad is empty until one has been asked for, so has_value tells the two cases
// apart. A fresh board is built for each level.
TEST(GameManagerStartTest, EveryLevelButTheFirstAsksForAnInterstitialAtStart) {
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        LevelBoard board(level, {.loops = loopsOf(level)});
        board.start();
        EXPECT_EQ(AdsController::lastShowedAt().has_value(), level != 1);
    }
}

TEST(GameManagerStartTest, LevelWithoutToolbarPlaysWithOneInformationLine) {
    LevelBoard board(3);
    board.start();
    // Several frames, because a message written in every frame would pass a check made right after
    // the start.
    board.game.frame(3);
    EXPECT_EQ(GameScene::loggedCount("GameManager: the level has no in-level toolbar; the "
                                     "explanatory texts keep the state the scene gave them"),
              1);
}

// The controller hands the pieces their current before they update; a piece placed before it in
// the scene would show the frame before, and the level says so when it starts.
TEST(GameManagerStartTest, APieceBeforeTheControllerInTheSceneIsReported) {
    const std::string line =
        "GameManager: the component \"early\" comes before the level controller in the scene, "
        "so it shows the current of the frame before";
    {
        // The inner scope ends this board before the second scene is built, so the two do not
        // exist side by side. Its piece is added after the controller, hence no report.
        LevelBoard board(1);
        board.component("battery", pieceAt(0));
        board.start();
        EXPECT_EQ(GameScene::loggedCount(line), 0);
    }
    // Built by hand rather than with LevelBoard, since here the piece has to be created before the
    // controller.
    GameScene game(1);
    game.create("early").addComponent<ElectronicPuzzle>();
    game.create("GameManager").addComponent<GameManager>();
    game.start();
    EXPECT_EQ(GameScene::loggedCount(line), 1);
}

// Level 3: a battery and two bulbs in one loop.
class LevelThreeTest : public ::testing::Test {
  protected:
    // All parts exist before the start, because that is when pieces are matched with slots by
    // name: "bulb1" belongs to "bulb1_c". The arrow is a child of the battery. The pointers kept
    // here own nothing; the parts belong to the board.
    LevelThreeTest() {
        battery = &board.component("battery", pieceAt(0));
        arrow = &board.game.create("voltage_arrow", pieceAt(0), &battery->object());
        bulbs[0] = &board.lamp<Bulb>("bulb1", pieceAt(1));
        bulbs[1] = &board.lamp<Bulb>("bulb2", pieceAt(2));
        slots[0] = &board.slot("battery_c", slotAt(0));
        slots[1] = &board.slot("bulb1_c", slotAt(1));
        slots[2] = &board.slot("bulb2_c", slotAt(2));
        board.start();
    }
    // Seats the pieces without any drag, then runs the one frame in which the controller sees the
    // closed loop. It may be called again when some pieces are still in their slots, as the
    // interstitial test does after taking out one bulb.
    void closeLoop() {
        LevelBoard::seat(*battery, *slots[0]);
        LevelBoard::seat(*bulbs[0], *slots[1]);
        LevelBoard::seat(*bulbs[1], *slots[2]);
        board.game.frame();
    }

    LevelBoard board{3};
    ElectronicPuzzle* battery = nullptr;
    SceneObject* arrow = nullptr;
    Bulb* bulbs[2] = {};
    Highlight* slots[3] = {};
};

TEST_F(LevelThreeTest, ClosingTheLoopLightsAtHalfPowerAndAsksForOneInterstitial) {
    closeLoop();
    EXPECT_EQ(board.controller().closedLoopsCount, 1);
    EXPECT_TRUE(LevelBoard::display().IsLoopShown(0));
    for (const Bulb* bulb : bulbs) {
        // Two equal bulbs share the battery, so each gets half the power: 0.5 + 0.5 * 0.5 = 0.75.
        EXPECT_FLOAT_EQ(lampScale(*bulb), 0.75f);
        EXPECT_TRUE(bulb->LoopIsClosed);
    }
    // The fade is checked one frame later than the size, and the ad request with it.
    board.game.frame();
    EXPECT_FLOAT_EQ(lampAlpha(*bulbs[0]), 1);
    EXPECT_EQ(LevelBoard::interstitialRequests(), 1);

    LevelBoard::unseat(*bulbs[1]);
    board.game.frame();
    EXPECT_FALSE(LevelBoard::display().IsLoopShown(0));
    EXPECT_FLOAT_EQ(lampScale(*bulbs[0]), 0.5f);
    closeLoop();
    // Still one: opening the loop and closing it again within the same level must not ask for a
    // second ad, although the flag below is set.
    EXPECT_EQ(LevelBoard::interstitialRequests(), 1);
    EXPECT_TRUE(board.controller().requestInterstitial);
}

TEST_F(LevelThreeTest, ReversingTwiceGivesTheElectronsAndArrowsTheirFirstDirection) {
    closeLoop();
    // The first electron of the overlay of loop 0. The loop has to be closed beforehand, as the
    // overlay is hidden otherwise and the check that the electron is active would end the test.
    const auto* electron =
        board.paths.node().find("loop_0")->find("m0")->object().getComponent<Electron>();
    ASSERT_TRUE(electron->object().activeInHierarchy());
    board.controller().OnBatteryRotated();
    EXPECT_TRUE(board.controller().batteryRotated);
    EXPECT_EQ(electron->direction(), FollowDirection::Backward);
    // The sign is dropped because a turn of 180 degrees and one of -180 leave the arrow in the
    // same position.
    EXPECT_FLOAT_EQ(std::abs(arrow->node().localRotation.x), 180);
    board.controller().OnBatteryRotated();
    EXPECT_FALSE(board.controller().batteryRotated);
    EXPECT_EQ(electron->direction(), FollowDirection::Forward);
    EXPECT_FLOAT_EQ(arrow->node().localRotation.x, 0);
}

TEST_F(LevelThreeTest, DraggingAPieceStopsTheSoundAndRewritesTheFormulaLater) {
    closeLoop();
    // A text no formula can produce, so the label shows whether it has been written since.
    board.formulaLabel->text = "stale";
    board.game.drag(bulbs[0]->node().position(), {-2, -3, 0}, 3);
    EXPECT_EQ(board.formulaLabel->text, "stale");  // the rewrite waits 0.1 s of game time
    // Seven frames at 60 a second are about 0.117 s, just past the delay. The bulb is out of its
    // slot by now, but the formula of level 3 is the same with the loop open or closed.
    board.game.frame(7);
    EXPECT_EQ(board.formulaLabel->text, "V = V1+V2");
}

// Levels 4 and 6: two alternatives of which only one may sit in a slot.
struct ExclusionCase {
    int level;
    const char* seated;   // sits in its slot first
    const char* dropped;  // then dragged into its slot
    // A fraction of full power, compared with the lamp as 0.5 + 0.5 * power: 0.25 gives a size of
    // 0.625 and one third gives about 0.667.
    float powerBefore;
    float powerAfter;
    const char* formulaAfter;  // once the delayed rewrite has run
};

class ExclusionTest : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(ExclusionTest, DroppingOneAlternativeSendsTheOtherHome) {
    const ExclusionCase& c = GetParam();
    LevelBoard board(c.level);
    // The pieces of the level, two of which are the alternatives of the case. The index in this
    // list is also the row on the board.
    const std::vector<std::string> names =
        c.level == 4 ? std::vector<std::string>{"battery", "bulb", "switch", "wire", "resistor"}
                     : std::vector<std::string>{"battery", "bulb", "led", "resistor"};
    std::map<std::string, ElectronicPuzzle*> parts;
    std::map<std::string, Highlight*> slots;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i);
        const std::string& name = names[i];
        if (name == "bulb") {
            parts[name] = &board.lamp<Bulb>(name, pieceAt(row));
        } else if (name == "led") {
            parts[name] = &board.lamp<LED>(name, pieceAt(row));
        } else if (name == "switch") {
            parts[name] = &closedSwitch(board, name, pieceAt(row));
        } else {
            parts[name] = &board.component(name, pieceAt(row));
        }
        slots[name] = &board.slot(name + "_c", slotAt(row));
    }
    board.start();
    for (const std::string& name : names) {
        // Everything but the piece to be dropped is seated, so the loop is already closed through
        // its alternative and the bulb has a power to compare with later.
        if (name != c.dropped) {
            LevelBoard::seat(*parts[name], *slots[name]);
        }
    }
    board.game.frame();
    // The cast holds because the loop above makes the part called "bulb" with lamp<Bulb>.
    const auto& bulb = *static_cast<Bulb*>(parts["bulb"]);
    EXPECT_FLOAT_EQ(lampScale(bulb), 0.5f + 0.5f * c.powerBefore);

    // From here up to the next frame call the checks run without extra frames: the swap has to be
    // complete as soon as the piece is dropped, in the pushed piece, in its slot and in the lamp.
    // A gap between the two pieces would show as an open loop.
    board.place(*parts[c.dropped], *slots[c.dropped]);
    ElectronicPuzzle& pushed = *parts[c.seated];
    EXPECT_FALSE(pushed.SnappedTo);
    EXPECT_FALSE(slots[c.seated]->SnappedPuzzle);
    EXPECT_FLOAT_EQ(pushed.node().localScale.x, GameManager::RestingScale)
        << "a piece out of its slot is at resting size, not over its neighbours' labels";
    EXPECT_TRUE(board.controller().IsLoopClosed(0));
    EXPECT_FLOAT_EQ(lampScale(bulb), 0.5f + 0.5f * c.powerAfter);
    // A third of a second at 60 frames a second: enough for the delayed formula and for the pushed
    // piece to travel home.
    board.game.frame(20);
    EXPECT_EQ(board.formulaLabel->text, c.formulaAfter);
    const std::optional<Vec3> home = board.slots.HomeOf(pushed.object());
    ASSERT_TRUE(home);
    EXPECT_EQ(pushed.node().position(), *home) << "it went home to the tray";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ExclusionTest,
    ::testing::Values(ExclusionCase{4, "wire", "resistor", 1.0f, 0.5f, "V = V1 + V2"},
                      ExclusionCase{4, "resistor", "wire", 0.5f, 1.0f, "V = V1"},
                      ExclusionCase{6, "resistor", "led", 0.25f, 1.0f / 3.0f, "V = V1+V2+V3+V4"}),
    [](const auto& exclusion) {
        // Both directions of level 4 are in the table, so the name carries the dropped piece as
        // well as the level; gtest needs a different name for every row.
        const ExclusionCase& c = exclusion.param;
        return "Level" + std::to_string(c.level) + testing::nameFrom(c.dropped) + "Sends" +
               testing::nameFrom(c.seated) + "Home";
    });

TEST(LevelSixTest, AReversedBatteryBlocksTheLed) {
    LevelBoard board(6);
    ElectronicPuzzle& battery = board.component("battery", pieceAt(0));
    Bulb& bulb = board.lamp<Bulb>("bulb", pieceAt(1));
    LED& led = board.lamp<LED>("led", pieceAt(2));
    // Left on the tray, so the LED is the part that closes the loop. With the resistor in its
    // place there would be no LED in the loop for the battery to be reversed against.
    board.component("resistor", pieceAt(3));
    LevelBoard::seat(battery, board.slot("battery_c", slotAt(0)));
    LevelBoard::seat(bulb, board.slot("bulb_c", slotAt(1)));
    LevelBoard::seat(led, board.slot("led_c", slotAt(2)));
    board.slot("resistor_c", slotAt(3));
    board.start();
    // Seated before the start, the loop shows without a single frame. After the reversal nothing
    // has left its slot, yet the overlay goes and the bulb falls back to the dark size of 0.5.
    EXPECT_TRUE(LevelBoard::display().IsLoopShown(0));
    board.controller().OnBatteryRotated();
    board.game.frame();
    EXPECT_FALSE(LevelBoard::display().IsLoopShown(0));
    EXPECT_FLOAT_EQ(lampScale(bulb), 0.5f);
}

// Two same-named pieces and two slots, paired by the controller as the level starts: the name is
// registered once, so each piece lists each slot once, and either piece goes into whichever
// slot it is dropped on (the first slot in reach decides, as it did with every copy listed).
TEST(SameNamedPiecesTest, EachPieceListsEachSlotOnceAndSnapsWhereItIsDropped) {
    LevelBoard board(1);
    ElectronicPuzzle& first = board.component("wire", pieceAt(0));
    ElectronicPuzzle& second = board.component("wire", pieceAt(1));
    Highlight& upper = board.slot("wire_c", slotAt(0));
    Highlight& lower = board.slot("wire_c", slotAt(1));
    board.start();
    for (const ElectronicPuzzle* piece : {&first, &second}) {
        // The comparison includes the order: the slots are listed as they were created, the upper
        // one first.
        EXPECT_EQ(board.slots.HighlightsOf(piece->object()),
                  (std::vector<Highlight*>{&upper, &lower}));
    }

    // The pieces go in crosswise, the first into the lower slot, so a fixed pairing of first piece
    // with first slot would fail. The links are then checked from both ends, piece to slot and
    // slot to piece.
    board.place(first, lower);
    board.place(second, upper);
    EXPECT_EQ(first.SnappedTo.get(), &lower);
    EXPECT_EQ(second.SnappedTo.get(), &upper);
    EXPECT_EQ(lower.SnappedPuzzle.get(), &first);
    EXPECT_EQ(upper.SnappedPuzzle.get(), &second);
}

// A child drags the battery with one finger and, meanwhile, taps the rotate button and a wire
// with another. The drag stays the first finger's: the button still works, the wire stays, and
// the battery drops into the slot under it as usual.
TEST(SecondFingerOnTheBoardTest, TheDragStaysWithItsFingerWhileAnotherPressesTheRotateButton) {
    LevelBoard board(6);
    ElectronicPuzzle& battery = board.component("battery", pieceAt(0));
    ElectronicPuzzle& wire = board.component("wire_v", pieceAt(1));
    Highlight& batterySlot = board.slot("battery_c", slotAt(0));
    board.slot("wire_v_c", slotAt(1));
    // Placed below and between the two columns, away from the pieces and slots in use.
    SceneObject& rotate = board.game.touchable("rotate_button", {0, -5, 0});
    rotate.addComponent<RotateButton>().destObj = &battery.object();
    board.start();

    const Vec3 from = battery.node().position();
    const Vec3 to = batterySlot.node().position();
    board.game.press(from, 0);
    // The last argument is the finger. Finger 0 is halfway to the slot before the others touch, so
    // the drag is under way when finger 1 taps the button and finger 2 pulls at the wire.
    board.game.moveTo(from + (to - from) * 0.5f, 0);
    board.game.press({0, -5, 0}, 1);
    board.game.release({0, -5, 0}, 1);
    board.game.press(wire.node().position(), 2);
    board.game.moveTo(wire.node().position() + Vec3{0, -2, 0}, 2);
    board.game.release(wire.node().position() + Vec3{0, -2, 0}, 2);
    // A dragged piece is held at its own depth. Finding the battery there shows that lifting the
    // other two fingers did not end the drag.
    EXPECT_EQ(battery.node().position().z, board.slots.draggedZ) << "still being dragged";
    board.game.moveTo(to, 0);
    board.game.release(to, 0);
    board.game.frame();

    EXPECT_TRUE(board.controller().batteryRotated);
    EXPECT_EQ(battery.SnappedTo.get(), &batterySlot);
    EXPECT_EQ(battery.node().position(), to);
    // Full size belongs to a piece in a slot, while the wire below keeps the resting size of a
    // piece on the tray.
    EXPECT_FLOAT_EQ(battery.node().localScale.x, 1);
    EXPECT_FALSE(batterySlot.node().find("marker")->object().activeSelf());
    EXPECT_EQ(wire.node().position(), pieceAt(1));
    EXPECT_FALSE(wire.SnappedTo);
    EXPECT_FLOAT_EQ(wire.node().localScale.x, GameManager::RestingScale);
}

// Level 7: loop 0 through the bulbs, loop 1 through the resistor slots.
class LevelSevenTest : public ::testing::Test {
  protected:
    LevelSevenTest() {
        heart = &board.game.create("heart");
        // The parts both loops run through. With the two bulbs seated as well, the bulb loop is
        // complete before the level starts, and what a test puts into the resistor slots decides
        // about the other loop.
        const char* shared[] = {"battery", "7-6", "7-1"};
        for (int i = 0; i < 3; ++i) {
            LevelBoard::seat(board.component(shared[i], pieceAt(i)),
                             board.slot(std::string(shared[i]) + "_c", slotAt(i)));
        }
        // The last argument is the label the formula reads. Bulbs carry a bare number, which the
        // formula turns into V1 or V2, whereas the resistors below carry the whole text.
        bulbs[0] = &board.lamp<Bulb>("bulb_horiz_down", pieceAt(3), "1");
        bulbs[1] = &board.lamp<Bulb>("bulb_horiz_up", pieceAt(4), "2");
        LevelBoard::seat(*bulbs[0], board.slot("bulb_horiz_down_c", slotAt(3)));
        LevelBoard::seat(*bulbs[1], board.slot("bulb_horiz_up_c", slotAt(4)));
        resistSlots[0] = &board.slot("resist_c1", slotAt(5));
        resistSlots[1] = &board.slot("resist_c2", slotAt(6));
        // Wires and resistors stay on the tray, and either sort fits the two resistor slots. The
        // constructor does not start the board; the tests do so themselves, after everything has
        // been created.
        wires[0] = &board.component("wire", pieceAt(5));
        wires[1] = &board.component("wire", pieceAt(6));
        resistors[0] = &board.component("resist", pieceAt(7), "V1");
        resistors[1] = &board.component("resist", pieceAt(8), "V2");
    }

    LevelBoard board{7, {.loops = 2}};
    SceneObject* heart = nullptr;
    Bulb* bulbs[2] = {};
    ElectronicPuzzle* wires[2] = {};
    ElectronicPuzzle* resistors[2] = {};
    Highlight* resistSlots[2] = {};
};

TEST_F(LevelSevenTest, TwoWiresInTheResistorSlotsBeatTheHeartAndDarkenTheBulbs) {
    board.start();
    EXPECT_FALSE(heart->activeSelf());
    LevelBoard::seat(*wires[0], *resistSlots[0]);
    LevelBoard::seat(*wires[1], *resistSlots[1]);
    // A little over a second, long enough for at least two beats. The gap is 25 frames because 24
    // are exactly 0.4 s and the beat comes once that time has been passed.
    board.game.frame(61);
    EXPECT_TRUE(heart->activeSelf());
    const auto beats = board.playedFrames("Heartbeat");
    // Without two beats the loop below would have nothing to compare and the test would pass
    // unnoticed.
    ASSERT_GE(beats.size(), 2u);
    for (std::size_t i = 1; i < beats.size(); ++i) {
        EXPECT_EQ(beats[i] - beats[i - 1], 25) << "just over 0.4 s at 60 frames a second";
    }
    for (const Bulb* bulb : bulbs) {
        // The bulbs are still in their slots. They go dark because the bare wires offer the
        // current a path around them, so being seated is not enough to be lit.
        EXPECT_FALSE(bulb->LoopIsClosed);
        EXPECT_FLOAT_EQ(lampScale(*bulb), 0.5f);
        EXPECT_FLOAT_EQ(lampAlpha(*bulb), 0);
    }
    // One wire less opens the resistor loop, and the heart has to disappear in the very next
    // frame.
    LevelBoard::unseat(*wires[1]);
    board.game.frame();
    EXPECT_FALSE(heart->activeSelf());
}

// The slot manager's push-out serves level 7: the wire that sat in the slot goes home to the
// tray, unplugged and at resting size, and the resistor alone is in the slot.
TEST_F(LevelSevenTest, AResistorDroppedOnAWireSendsTheWireHome) {
    board.start();
    const std::optional<Vec3> home = board.slots.HomeOf(wires[0]->object());
    ASSERT_TRUE(home);
    board.place(*wires[0], *resistSlots[0]);
    // Stops the test here if the wire did not snap, since the resistor would then have nothing to
    // push out and the later checks would prove nothing.
    ASSERT_EQ(wires[0]->SnappedTo.get(), resistSlots[0]);
    board.place(*resistors[0], *resistSlots[0]);
    board.game.frame(20);

    EXPECT_EQ(resistSlots[0]->SnappedPuzzle.get(), resistors[0]);
    EXPECT_FALSE(wires[0]->SnappedTo);
    // Only x and y are compared; the depth of the piece is left out.
    EXPECT_FLOAT_EQ(wires[0]->node().position().x, home->x);
    EXPECT_FLOAT_EQ(wires[0]->node().position().y, home->y);
    EXPECT_FLOAT_EQ(wires[0]->node().localScale.x, GameManager::RestingScale);
}

TEST_F(LevelSevenTest, WiresPairWithTheResistorSlots) {
    board.start();
    // Each wire's registration finds both wires, so every slot is listed once per wire.
    std::set<std::string> names;
    for (const Highlight* slot : board.slots.HighlightsOf(wires[0]->object())) {
        names.insert(slot->object().name());
    }
    // As a set the names lose their order and repeats. What counts is that the wire fits both
    // resistor slots and none of the others on the board.
    EXPECT_EQ(names, (std::set<std::string>{"resist_c1", "resist_c2"}));
}

struct FormulaCase {
    const char* name;
    int litResistors;
    int litBulbs;
    const char* expected;
};

// The level 7 fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelSevenFormulaTest : public LevelSevenTest,
                              public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(LevelSevenFormulaTest, FormulaNamesTheLitResistorsAndBulbs) {
    board.start();
    const FormulaCase& c = GetParam();
    for (int i = 0; i < 2; ++i) {
        // The lit state is written straight into the pieces, and SetLoopsText runs with no frame
        // in between, as the controller would replace it with the state of the real loops. Row
        // "two resistors and a bulb": both resistors and bulb 1 are lit, which gives "V = V1 + V2
        // = V1".
        resistors[i]->SnappedTo = i < c.litResistors ? resistSlots[i] : nullptr;
        resistors[i]->LoopIsClosed = i < c.litResistors;
        bulbs[i]->LoopIsClosed = i < c.litBulbs;
    }
    board.controller().SetLoopsText();
    EXPECT_EQ(board.formulaLabel->text, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelSevenFormulaTest,
                         ::testing::Values(FormulaCase{"nothing lit", 0, 0, ""},
                                           FormulaCase{"two resistors", 2, 0, "V = V1 + V2"},
                                           FormulaCase{"two resistors and a bulb", 2, 1,
                                                       "V = V1 + V2 = V1"},
                                           FormulaCase{"one resistor", 1, 0, "V = V1"},
                                           FormulaCase{"two bulbs", 0, 2, "V = V1 + V2"}),
                         testing::CaseName());

// Level 8: four loops over a buzzer, a bulb and two switches.
class LevelEightTest : public ::testing::Test {
  protected:
    LevelEightTest() {
        extraArrow = &board.game.create("voltage_arrow_level");
        extraDesc = &board.game.create("voltage_desc1");
        int row = 0;
        // Seated for every test. The buzzer, the bulb and the switches start on the tray with
        // their slots kept by name, so a test closes the loop it wants by choosing which of them
        // to seat.
        for (const char* name : {"battery", "8-7", "8-4", "8-1"}) {
            LevelBoard::seat(board.component(name, pieceAt(row)),
                             board.slot(std::string(name) + "_c", slotAt(row)));
            ++row;
        }
        buzzer = &board.component<Buzzer>("buzzer", pieceAt(4));
        board.game.create("sound", pieceAt(4), &buzzer->object());
        bulb = &board.lamp<Bulb>("bulb_horiz", pieceAt(5));
        // The first switch is off and the second on, so the same seating step can leave a loop
        // open or close it.
        switches[0] = &closedSwitch(board, "switch1", pieceAt(6), false);
        switches[1] = &closedSwitch(board, "switch2", pieceAt(7), true);
        slotFor["buzzer"] = &board.slot("buzzer_c", slotAt(4));
        slotFor["bulb_horiz"] = &board.slot("bulb_horiz_c", slotAt(5));
        slotFor["switch1"] = &board.slot("switch1_c", slotAt(6));
        slotFor["switch2"] = &board.slot("switch2_c", slotAt(7));
    }

    LevelBoard board{8, {.loops = 4}};
    SceneObject* extraArrow = nullptr;
    SceneObject* extraDesc = nullptr;
    Buzzer* buzzer = nullptr;
    Bulb* bulb = nullptr;
    Switch* switches[2] = {};
    std::map<std::string, Highlight*> slotFor;
};

TEST_F(LevelEightTest, AnyClosedLoopLightsTheBulbSoundsTheBuzzerAndShowsTheExtraArrow) {
    board.start();
    EXPECT_EQ(board.formulaLabel->text, "");
    EXPECT_FALSE(extraArrow->activeSelf());
    LevelBoard::seat(*bulb, *slotFor["bulb_horiz"]);
    LevelBoard::seat(*switches[1], *slotFor["switch2"]);  // loop 2 only: the buzzer lies outside
    board.game.frame();
    EXPECT_EQ(board.controller().closedLoopsCount, 1);
    EXPECT_TRUE(bulb->LoopIsClosed);
    // The buzzer is still on the tray and outside the closed loop; in this level one closed loop
    // is enough for it to be treated as powered.
    EXPECT_TRUE(buzzer->LoopIsClosed);
    EXPECT_FLOAT_EQ(lampScale(*bulb), 1);
    EXPECT_TRUE(extraArrow->activeSelf());
    EXPECT_TRUE(extraDesc->activeSelf());
    // Writes the formula at once instead of waiting for the delayed rewrite.
    board.controller().SetLoopsText();
    EXPECT_EQ(board.formulaLabel->text, "V = V1");

    LevelBoard::unseat(*switches[1]);
    board.game.frame();
    EXPECT_FALSE(bulb->LoopIsClosed);
    EXPECT_FALSE(extraArrow->activeSelf());
    EXPECT_FLOAT_EQ(lampScale(*bulb), 0.5f);
}

TEST_F(LevelEightTest, TurningASwitchRewritesTheFormulaLater) {
    LevelBoard::seat(*bulb, *slotFor["bulb_horiz"]);
    LevelBoard::seat(*switches[0], *slotFor["switch1"]);  // off: every loop open
    board.start();
    // Ten frames let a rewrite left over from the start run out, so a later change of the text can
    // only come from the switch.
    board.game.frame(10);
    EXPECT_EQ(board.formulaLabel->text, "");
    switches[0]->SwitchState();  // loop 1 closes without any snap or drag
    board.game.frame();
    EXPECT_EQ(board.controller().closedLoopsCount, 1);
    EXPECT_EQ(board.formulaLabel->text, "");  // the rewrite waits 0.1 s of game time
    board.game.frame(7);
    EXPECT_EQ(board.formulaLabel->text, "V = V1");
    board.game.frame(10);  // the lever has swung over
    switches[0]->SwitchState();
    // One frame to notice the turned switch and seven for the delay, the same as the two steps
    // above.
    board.game.frame(8);
    EXPECT_EQ(board.formulaLabel->text, "");
}

TEST_F(LevelEightTest, BatteryReversalTurnsTheExtraArrowOver) {
    board.start();
    board.controller().OnBatteryRotated();
    EXPECT_FLOAT_EQ(std::abs(extraArrow->node().localRotation.x), 180);
}

TEST(LevelTwoTest, LampSizeFollowsTheSliderAlsoWithTheLoopOpen) {
    // The knob stands at x = 0. On the track from -2 to 2 that is (0 + 2) / 4 = 0.5 of the way, so
    // the lamp has size 0.75.
    for (const bool coincide : {false, true}) {
        SCOPED_TRACE(coincide ? "borders at the same x" : "track of length 4");
        LevelBoard board(2);
        Bulb& bulb = board.lamp<Bulb>("bulb", pieceAt(0));
        board.component("battery", pieceAt(1));
        SceneObject& left = board.game.create("left", {-2, -5, 0});
        SceneObject& right = board.game.create("right", {coincide ? -2.0f : 2.0f, -5, 0});
        SceneObject& knob = board.game.touchable("knob", {0, -5, 0});
        Slider& slider = knob.addComponent<Slider>();
        slider.LeftBorder = &left;
        slider.RightBorder = &right;
        board.start();
        board.game.frame();
        // With both borders at -2 the track has no length, and dividing by it would give an
        // infinite size or none at all. The level is expected to settle on full power instead.
        EXPECT_TRUE(std::isfinite(lampScale(bulb)));
        EXPECT_FLOAT_EQ(lampScale(bulb), coincide ? 1.0f : 0.75f);
        EXPECT_FALSE(bulb.LoopIsClosed);
    }
}

TEST(CanBeDraggedTest, OnlySliderStepsAreVetoed) {
    LevelBoard board(2);
    SceneObject& left = board.game.create("left", {-2, -5, 0});
    SceneObject& right = board.game.create("right", {2, -5, 0});
    // Starts exactly on the left border, so a step to the left would leave the track while one to
    // the right stays on it.
    SceneObject& knob = board.game.touchable("knob", {-2, -5, 0});
    Slider& slider = knob.addComponent<Slider>();
    slider.LeftBorder = &left;
    slider.RightBorder = &right;
    ElectronicPuzzle& battery = board.component("battery", pieceAt(0));
    board.start();
    GameManager& controller = board.controller();
    // No object means no drag, whatever the step.
    EXPECT_FALSE(controller.CanBeDragged(nullptr, {1, 0}));
    EXPECT_FALSE(controller.CanBeDragged(&knob, {-1, 0}));
    // The step also goes up by 5, but the track runs sideways, so only the horizontal part can be
    // refused. The battery is not a slider and may take the step that the knob was denied.
    EXPECT_TRUE(controller.CanBeDragged(&knob, {1, 5}));
    EXPECT_TRUE(controller.CanBeDragged(&battery.object(), {-1, 0}));
}

struct TextCase {
    int level;
    const char* expected;
};

class FormulaBeforeFirstFrameTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormulaBeforeFirstFrameTest, LevelStartWritesItsFormula) {
    LevelBoard board(GetParam().level, {.loops = loopsOf(GetParam().level)});
    // The wire stays on the tray, which makes level 4 write its longer text. The empty rows are
    // levels whose formula has nothing to say while no loop is closed or nothing is lit.
    board.component("wire", pieceAt(0));
    board.start();
    EXPECT_EQ(board.formulaLabel->text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, FormulaBeforeFirstFrameTest,
                         ::testing::Values(TextCase{1, "V = V1"}, TextCase{2, "V = V1+V2"},
                                           TextCase{3, "V = V1+V2"}, TextCase{4, "V = V1 + V2"},
                                           TextCase{5, ""}, TextCase{6, "V = V1+V2+V3+V4"},
                                           TextCase{7, ""}, TextCase{8, ""}, TextCase{9, "V = V1"}),
                         [](const auto& text) {
                             return "Level" + std::to_string(text.param.level);
                         });

TEST(LevelFourFormulaTest, WireInPlaceReadsOneVoltage) {
    LevelBoard board(4);
    ElectronicPuzzle& wire = board.component("wire", pieceAt(0));
    // Seated before the start, so the first text already depends on it. With the wire on the tray
    // the same level begins with "V = V1 + V2".
    LevelBoard::seat(wire, board.slot("wire_c", slotAt(0)));
    board.start();
    EXPECT_EQ(board.formulaLabel->text, "V = V1");
}

TEST(LevelFiveFormulaTest, LitBulbsFormAChain) {
    LevelBoard board(5, {.loops = 3});
    int row = 0;
    for (const char* name : {"battery", "502", "504"}) {
        LevelBoard::seat(board.component(name, pieceAt(row)),
                         board.slot(std::string(name) + "_c", slotAt(row)));
        ++row;
    }
    // Labelled 2 and 3 rather than 1 and 2, so the expected "V = V2 = V3" shows that the formula
    // copies the labels and does not count the bulbs.
    Bulb& first = board.lamp<Bulb>("bulb", pieceAt(3), "2");
    Bulb& second = board.lamp<Bulb>("bulb", pieceAt(4), "3");
    Highlight& bulbSlot = board.slot("bulb_c1", slotAt(3));
    Highlight& secondSlot = board.slot("bulb_c2", slotAt(4));
    // With the rest of both branches in place, the bulbs are the last parts missing, and seating
    // one closes its branch.
    LevelBoard::seat(board.component("503", pieceAt(5)), board.slot("503_c1", slotAt(5)));
    LevelBoard::seat(board.component("505", pieceAt(6)), board.slot("505_c1", slotAt(6)));
    board.start();
    EXPECT_EQ(board.formulaLabel->text, "");
    LevelBoard::seat(first, bulbSlot);
    board.game.frame();
    board.controller().SetLoopsText();
    EXPECT_EQ(board.formulaLabel->text, "V = V2");
    LevelBoard::seat(second, secondSlot);  // its branch closes: a second lit bulb joins the chain
    board.game.frame();
    board.controller().SetLoopsText();
    EXPECT_EQ(board.formulaLabel->text, "V = V2 = V3");
}

// With the advanced information off the pieces hide their voltage labels, yet the formula
// still copies what they read.
TEST(HiddenLabelsFormulaTest, TheFormulaReadsTheLabelsAlsoWhileTheyAreHidden) {
    struct Labelled {
        const char* piece;
        const char* slot;
        const char* label;
    };
    struct Case {
        int level;
        std::vector<const char*> shared;  // unlabelled, each in its own "<name>_c"
        std::vector<Labelled> labelled;
        const char* expected;
    };
    const Case cases[] = {
        {5, {"battery", "502", "504"}, {{"bulb", "bulb_c1", "2"}}, "V = V2"},
        {7,
         {"battery", "7-6", "7-1"},
         {{"resist", "resist_c1", "V1"},
          {"resist", "resist_c2", "V2"},
          {"bulb_horiz_down", "bulb_horiz_down_c", "1"},
          {"bulb_horiz_up", "bulb_horiz_up_c", "2"}},
         "V = V1 + V2 = V1 + V2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelBoard board(c.level, {.loops = loopsOf(c.level)});
        int row = 0;
        for (const char* name : c.shared) {
            LevelBoard::seat(board.component(name, pieceAt(row)),
                             board.slot(std::string(name) + "_c", slotAt(row)));
            ++row;
        }
        for (const Labelled& l : c.labelled) {
            // Both arms are references, and the one to a Bulb converts to its base, so piece
            // refers to the part on the board and not to a copy.
            ElectronicPuzzle& piece = std::string_view(l.piece).starts_with("bulb")
                                          ? board.lamp<Bulb>(l.piece, pieceAt(row), l.label)
                                          : board.component(l.piece, pieceAt(row), l.label);
            // Renamed before the start, so that it is a voltage label to the pieces when the
            // information is switched off.
            piece.node().find("label")->object().setName("voltage_desc");
            LevelBoard::seat(piece, board.slot(l.slot, slotAt(row)));
            ++row;
        }
        board.start();
        board.controller().ShowAdvInfo = false;
        // Gives the pieces time to hide their labels before the formula is written; written
        // earlier, it could still have read visible ones.
        board.game.frame(2);
        board.controller().SetLoopsText();
        EXPECT_EQ(board.formulaLabel->text, c.expected);
    }
}

TEST(LoopVoltageLabelsTest, SingleLoopLabelsFollowTheLoopAndTheFlag) {
    LevelBoard board(1);
    // Two kinds of text: one tagged as a loop voltage, which needs a closed loop and the flag, and
    // one tagged as an explanation, which is checked against the flag alone.
    SceneObject& label = board.game.create("loop_label");
    label.setTag("loop_volt_desc");
    SceneObject& desc = board.game.create("explanation");
    desc.setTag("adv_desc");
    ElectronicPuzzle& battery = board.component("battery", pieceAt(0));
    Highlight& slot = board.slot("battery_c", slotAt(0));
    board.start();
    EXPECT_FALSE(label.activeSelf());
    // The battery is the only piece on this board, and seating it is enough to close the loop.
    LevelBoard::seat(battery, slot);
    board.game.frame();
    EXPECT_TRUE(label.activeSelf());
    board.controller().ShowAdvInfo = false;
    // The flag is a plain assignment, so the controller is told of the change separately, and a
    // frame follows before the labels are checked.
    board.controller().onShowAdvInfoChanged();
    board.game.frame();
    EXPECT_FALSE(label.activeSelf());
    EXPECT_FALSE(desc.activeSelf());
    board.controller().ShowAdvInfo = true;
    board.controller().onShowAdvInfoChanged();
    board.game.frame();
    EXPECT_TRUE(label.activeSelf());
    EXPECT_TRUE(desc.activeSelf());
}

TEST(LoopVoltageLabelsTest, MultiLoopLevelsLeaveTheLabelsAlone) {
    LevelBoard board(5, {.loops = 3});
    SceneObject& label = board.game.create("loop_label");
    label.setTag("loop_volt_desc");
    board.start();
    // The same switch-off hides the label in a level with one loop; here it has to stay as the
    // scene set it.
    board.controller().ShowAdvInfo = false;
    board.controller().onShowAdvInfoChanged();
    board.game.frame();
    EXPECT_TRUE(label.activeSelf());
}

TEST(GameManagerBadSceneTest, MissingPartsAreReportedOnceAndPlayGoesOn) {
    struct Case {
        const char* name;
        LevelParts parts;
        const char* error;
    };
    // Each case leaves out one part of an otherwise complete board: the display, the loop overlays
    // or the object that holds the formula.
    const Case cases[] = {
        {"no display", {.display = false}, "GameManager: the level has no current-flow display"},
        {"no overlays", {.loops = 0}, "!currentLoops.Any()"},
        {"no level_cien", {.formula = false}, "GameManager: the level has no \"level_cien\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBoard board(3, c.parts);
        LevelBoard::seat(board.component("battery", pieceAt(0)),
                         board.slot("battery_c", slotAt(0)));
        board.start();
        // The frames and the extra formula call use the absent part again and again, so an error
        // reported at each use would be counted more than once.
        board.game.frame(10);
        board.controller().SetLoopsText();
        EXPECT_TRUE(GameScene::loggedError(c.error));
        int errors = 0;
        for (const LogLine& line : Log::recent()) {
            errors += line.level == LogLevel::Error && line.text.starts_with(c.error) ? 1 : 0;
        }
        EXPECT_EQ(errors, 1);
        // The battery alone closes the loop, as the board has no bulbs. Without the display or its
        // overlays the count stays 0, while a lost formula object leaves it at 1.
        EXPECT_EQ(board.controller().closedLoopsCount,
                  c.parts.display && c.parts.loops > 0 ? 1 : 0);
    }
}

TEST(GameManagerBadSceneTest, LevelWithoutInfrastructureStillRuns) {
    LevelBoard board(1);
    // Renaming is enough to take the object away, since it is looked up by name.
    board.infrastructure.setName("something else");
    board.start();
    board.game.frame(3);
    EXPECT_TRUE(GameScene::loggedError("GameManager: the level has no \"4 - Infrastructure\""));
}

}  // namespace
}  // namespace tam
