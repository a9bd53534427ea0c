// Levels 1 and 6 played through the built game, headless, the way a child plays them (the
// scripts of this folder), and checked on the game's dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using namespace tam::testing;

using Json = GameState::Json;

void expectElectronsRun(const GameState& before, const GameState& after,
                        const std::string& direction) {
    const std::vector<const Json*> electrons = after.children(kOverlay);
    ASSERT_FALSE(electrons.empty());
    for (const Json* e : electrons) {
        const Json& was = before.object(pathOf(*e));
        const float moved = std::hypot(
            GameState::coordinate(*e, "position", 0) - GameState::coordinate(was, "position", 0),
            GameState::coordinate(*e, "position", 1) - GameState::coordinate(was, "position", 1));
        EXPECT_GT(moved, 0.1f) << pathOf(*e);
        EXPECT_EQ(GameState::fieldOf(*e, "Electron", "Direction"), direction) << pathOf(*e);
    }
}

TEST(LevelPlay, AChildBuildsTheFirstCircuitAndTheBulbLights) {
    PlayRun run;
    ASSERT_TRUE(run.play(1, "level1_solve.txt")) << run.output();
    const GameState beforeLast(run.dump("level1_before_last.json"));
    const GameState solved(run.dump("level1_solved.json"));
    const GameState running(run.dump("level1_running.json"));
    ASSERT_TRUE(beforeLast.valid() && solved.valid() && running.valid()) << run.output();

    expectCurrent(beforeLast, false);
    expectLamps(beforeLast, 0);

    ASSERT_EQ(solved.children("/pieces").size(), 9u);
    expectEverySnapped(solved);
    expectCurrent(solved, true);
    expectLamps(solved, 1);
    EXPECT_EQ(solved.field("/pieces/battery", "Sprite", "image"), "battery_on");
    EXPECT_EQ(solved.field(kFormula, "Text3D", "text"), "V = V1");
    EXPECT_TRUE(solved.active("/pieces/bulb/voltage_arrow"));
    EXPECT_TRUE(solved.active("/pieces/battery/voltage_arrow"));
    expectElectronsRun(solved, running, "forward");
    expectNoErrors(running);
}

// Level 6, dump by dump: the LED passes the current, stops it while the battery is turned round
// and passes it again when it is turned back; the resistor then takes the LED's place and lets
// the current through with the battery turned round, the electrons running the other way.
TEST(LevelPlay, TheLedStopsAReversedBatteryAndTheResistorDoesNot) {
    PlayRun run;
    ASSERT_TRUE(run.play(6, "level6_solve.txt")) << run.output();
    const struct Step {
        const char* dump;
        bool reversed;
        bool closed;
        float power;
        const char* leftOut;
    } steps[] = {
        {"level6_led_lit.json", false, true, 1.0f / 3, "/pieces/resistor"},
        {"level6_led_reversed.json", true, false, 0, "/pieces/resistor"},
        {"level6_led_back.json", false, true, 1.0f / 3, "/pieces/resistor"},
        {"level6_resistor.json", true, true, 0.25f, "/pieces/led"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const GameState state(run.dump(step.dump));
        ASSERT_TRUE(state.valid()) << run.output();
        ASSERT_EQ(state.children("/pieces").size(), 12u);
        expectEverySnapped(state, {step.leftOut});
        EXPECT_GT(GameState::coordinate(state.object(step.leftOut), "position", 0), 3)
            << "the piece left out lies in the tray";
        EXPECT_EQ(state.field(kGameManager, "GameManager", "batteryRotated"), step.reversed);
        EXPECT_EQ(state.field("/pieces/battery/poles", "Sprite", "image"),
                  step.reversed ? "battery_poles_reversed" : "battery_poles");
        expectCurrent(state, step.closed, step.leftOut);
        expectLamps(state, step.power, step.leftOut);
        if (step.closed) {
            EXPECT_EQ(state.field(kFormula, "Text3D", "text"), "V = V1+V2+V3+V4");
        }
        expectNoErrors(state);
    }
    const GameState last(run.dump("level6_resistor.json"));
    EXPECT_TRUE(last.played("Buzzer"));
    for (const Json* e : last.children(kOverlay)) {
        EXPECT_EQ(GameState::fieldOf(*e, "Electron", "Direction"), "backward") << pathOf(*e);
    }
}

// Pieces thrown beyond the window or dropped on each other glide home to their places in the
// tray, so no piece lies on the board outside a slot; the child still solves the level
// afterwards.
TEST(LevelPlay, PiecesThrownAwayOrDroppedOnEachOtherGoHome) {
    PlayRun run;
    const std::string script = run.write("careless.txt", R"(wait 5
dump start.json
# Thrown beyond the top right of the window, and beyond its bottom left corner.
drag /pieces/bulb 1100,900 20
drag /pieces/wire_h -80,-60 20
wait 20
dump off_screen.json
# One corner dropped on the other.
drag /pieces/corner_tl /pieces/corner_tr 15
wait 20
dump piled.json
)" + readScript("level1_solve.txt"));
    ASSERT_TRUE(run.play(1, script)) << run.output();

    const GameState start(run.dump("start.json"));
    ASSERT_TRUE(start.valid()) << run.output();
    const auto expectHome = [&start](const GameState& state, const char* piece) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(GameState::coordinate(state.object(piece), "position", axis),
                        GameState::coordinate(start.object(piece), "position", axis), 1e-3)
                << piece << " is not at home";
        }
        EXPECT_FLOAT_EQ(state.field(piece, "", "scale")[0].get<float>(), 2.0f / 3)
            << piece << " rests at its resting size";
    };
    expectHome(GameState(run.dump("off_screen.json")), "/pieces/bulb");
    expectHome(GameState(run.dump("off_screen.json")), "/pieces/wire_h");
    expectHome(GameState(run.dump("piled.json")), "/pieces/corner_tl");

    const GameState solved(run.dump("level1_solved.json"));
    expectEverySnapped(solved);
    expectCurrent(solved, true);
    expectNoErrors(solved);
}

// On a tall window the tray lies below the board; a piece let go where no slot takes it goes
// home to its place in that tray, not to where the tray was before.
TEST(LevelPlay, AMissAfterTheWindowChangedGoesToTheNewTrayPlace) {
    PlayRun run;
    const std::string script = run.write("tall.txt", R"(seconds 0.5
size 600 1000
wait 5
dump resized.json
drag /pieces/bulb /board/wire_h_c 15
wait 25
dump missed.json
)");
    ASSERT_TRUE(run.play(1, script)) << run.output();
    const GameState resized(run.dump("resized.json"));
    const GameState missed(run.dump("missed.json"));
    ASSERT_TRUE(resized.valid() && missed.valid()) << run.output();
    EXPECT_EQ(missed.object("/pieces/bulb")["position"],
              resized.object("/pieces/bulb")["position"]);
    EXPECT_TRUE(missed.played("miss"));
}

// A corner dropped on the rotate button goes home, so the next press there turns the battery
// round instead of taking up the corner.
TEST(LevelPlay, APieceDroppedOnTheRotateButtonLeavesTheButtonFree) {
    PlayRun run;
    const std::string script = run.write("on_the_button.txt", R"(seconds 0.5
dump start.json
drag /pieces/corner_tl /rotate_button 15
wait 20
tap /rotate_button
wait 5
dump on_button.json
)");
    ASSERT_TRUE(run.play(6, script)) << run.output();
    const GameState start(run.dump("start.json"));
    const GameState onButton(run.dump("on_button.json"));
    ASSERT_TRUE(start.valid() && onButton.valid()) << run.output();
    EXPECT_EQ(onButton.object("/pieces/corner_tl")["position"],
              start.object("/pieces/corner_tl")["position"]);
    EXPECT_EQ(onButton.field("/rotate_button", "RotateButton", "useDest"), true)
        << "the press went to the button";
    EXPECT_EQ(onButton.field(kGameManager, "GameManager", "batteryRotated"), true);
}

// A second finger tapping the rotate button while a piece is dragged turns the battery round
// once; the piece it interrupted is not stuck: the child takes it up again and places it.
TEST(LevelPlay, ATapOfASecondFingerDuringADragLeavesNothingStuck) {
    PlayRun run;
    const std::string script = run.write("two_fingers.txt", R"(seconds 0.5
down /pieces/battery
move 600,400 10
down /rotate_button 1
wait 2
up 1
wait 5
up 0
wait 5
dump interrupted.json
drag /pieces/battery /board/battery_c 15
wait 5
dump placed.json
)");
    ASSERT_TRUE(run.play(6, script)) << run.output();

    const GameState interrupted(run.dump("interrupted.json"));
    ASSERT_TRUE(interrupted.valid()) << run.output();
    EXPECT_EQ(interrupted.field(kGameManager, "GameManager", "batteryRotated"), true);
    const GameState placed(run.dump("placed.json"));
    EXPECT_EQ(placed.field(kGameManager, "GameManager", "batteryRotated"), true);
    const Json& battery = placed.object("/pieces/battery");
    EXPECT_EQ(circuitField(battery, "SnappedTo"), "/board/battery_c");
    EXPECT_EQ(GameState::coordinate(battery, "position", 2), 0) << "back at its resting depth";
    for (const Json* slot : placed.children("/board")) {
        for (const Json* part : placed.children(pathOf(*slot))) {
            EXPECT_FALSE((*part)["name"] == "marker" && GameState::activeOf(*part))
                << pathOf(*slot) << " is still lit";
        }
    }
    expectNoErrors(placed);
}

}  // namespace
}  // namespace tam
