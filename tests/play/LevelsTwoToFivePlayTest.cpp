// Levels 2 to 5 played through the built game, headless, the way a child plays them (the
// scripts of this folder), and checked on the game's dumps: each level's own rule holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using namespace tam::testing;
using Json = GameState::Json;

const std::string kKnob = "/dimmer/knob";

float knobPower(const GameState& state) {
    return state.field(kKnob, "Slider", "Power").get<float>();
}

// The glow's size relative to its bulb, which rests at half size in the tray.
float glowSize(const GameState& state) {
    const Json& bulb = state.object("/pieces/bulb");
    return GameState::coordinate(state.object("/pieces/bulb/lamp"), "scale", 0) /
           GameState::coordinate(bulb, "scale", 0);
}

// Level 2: the knob sizes the glow, also while the loop is still open and the glow unseen.
TEST(LevelPlay, TheDimmerSizesTheGlowWhereverTheKnobStands) {
    PlayRun run;
    ASSERT_TRUE(run.play(2, "level2_solve.txt")) << run.output();
    const struct Step {
        const char* dump;
        bool closed;
        float power;  // of the knob; the lamp burns at 1 - power
    } steps[] = {
        {"level2_open_knob.json", false, -1}, {"level2_before_last.json", false, -1},
        {"level2_solved.json", true, -1},     {"level2_bright.json", true, 0},
        {"level2_dim.json", true, 1},
    };
    float openPower = -1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const GameState state(run.dump(step.dump));
        ASSERT_TRUE(state.valid()) << run.output();
        const float power = knobPower(state);
        if (step.power >= 0) {
            EXPECT_NEAR(power, step.power, 1e-4) << "the knob stops at the end of its groove";
        } else {
            EXPECT_GT(power, 0.1f) << "the child moved the knob off the middle";
            EXPECT_LT(power, 0.9f);
            openPower = openPower < 0 ? power : openPower;
            EXPECT_NEAR(power, openPower, 1e-4) << "building the circuit leaves the knob alone";
        }
        EXPECT_NEAR(GameState::coordinate(state.object(kKnob), "position", 1), 1.2f, 1e-4)
            << "the knob stays on its groove";
        EXPECT_NEAR(glowSize(state), 0.5f + 0.5f * (1 - power), 1e-4);
        EXPECT_EQ(GameState::alpha(state.object("/pieces/bulb/lamp")), step.closed ? 1 : 0)
            << "the glow shows with the current, even at its smallest";
        expectCurrent(state, step.closed);
        EXPECT_EQ(state.active("/dimmer/dimmer_voltage"), step.closed);
        if (step.closed) {
            expectEverySnapped(state);
            EXPECT_EQ(state.field(kFormula, "Text3D", "text"), "V = V1+V2");
        }
        expectNoErrors(state);
    }
}

// Level 3: one bulb alone leaves the row open; with both the two share the battery, half each.
TEST(LevelPlay, TwoBulbsInARowGlowAtHalfPower) {
    PlayRun run;
    ASSERT_TRUE(run.play(3, "level3_solve.txt")) << run.output();
    const GameState oneBulb(run.dump("level3_one_bulb.json"));
    const GameState solved(run.dump("level3_solved.json"));
    ASSERT_TRUE(oneBulb.valid() && solved.valid()) << run.output();

    expectCurrent(oneBulb, false);
    expectLamps(oneBulb, 0);

    ASSERT_EQ(solved.children("/pieces").size(), 9u);
    expectEverySnapped(solved);
    expectCurrent(solved, true);
    expectLamps(solved, 0.5f);
    EXPECT_EQ(solved.field(kFormula, "Text3D", "text"), "V = V1+V2");
    expectNoErrors(solved);
}

// Level 4: the wire and the resistor push each other out of their one place; the wire lets the
// bulb burn brightly, the resistor at half power, and nothing lights while the switch is off.
TEST(LevelPlay, TheWireOrTheResistorAndTheSwitchDecideHowTheBulbBurns) {
    PlayRun run;
    ASSERT_TRUE(run.play(4, "level4_solve.txt")) << run.output();
    const struct Step {
        const char* dump;
        bool on;
        float power;
        const char* leftOut;
        const char* formula;
    } steps[] = {
        {"level4_switch_off.json", false, 0, "/pieces/resistor", "V = V1"},
        {"level4_slow_press.json", false, 0, "/pieces/resistor", "V = V1"},
        {"level4_wire.json", true, 1, "/pieces/resistor", "V = V1"},
        {"level4_resistor.json", true, 0.5f, "/pieces/wire", "V = V1 + V2"},
        {"level4_wire_again.json", true, 1, "/pieces/resistor", "V = V1"},
        {"level4_switch_off_again.json", false, 0, "/pieces/resistor", "V = V1"},
        {"level4_switch_on_again.json", true, 1, "/pieces/resistor", "V = V1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const GameState state(run.dump(step.dump));
        ASSERT_TRUE(state.valid()) << run.output();
        ASSERT_EQ(state.children("/pieces").size(), 12u);
        expectEverySnapped(state, {step.leftOut});
        EXPECT_EQ(state.field("/pieces/switch", "Switch", "On"), step.on);
        expectCurrent(state, step.on, step.leftOut);
        expectLamps(state, step.power);
        EXPECT_EQ(state.field(kFormula, "Text3D", "text"), step.formula);
        expectNoErrors(state);
    }
    // Each piece pushed out of its slot glides home to its own place in the tray, where it lay
    // at the start, and no longer lies over a placed corner.
    const GameState start(run.dump("level4_start.json"));
    const GameState resistor(run.dump("level4_resistor.json"));
    EXPECT_EQ(resistor.object("/pieces/wire")["position"], start.object("/pieces/wire")["position"])
        << "the wire, pushed out, went home to the tray";
    const GameState again(run.dump("level4_wire_again.json"));
    EXPECT_EQ(again.object("/pieces/resistor")["position"],
              start.object("/pieces/resistor")["position"])
        << "the resistor, pushed out, went home to the tray";
}

// The slot a piece sits in, or empty.
std::string slotOf(const Json& piece) {
    const Json& slot = circuitField(piece, "SnappedTo");
    return slot.is_string() ? slot.get<std::string>() : std::string();
}

// Level 5: each branch lights its own bulb once its slots are full, whatever the others do; a
// piece shows its lit picture while it sits in a branch that is closed.
TEST(LevelPlay, EachBranchLightsItsOwnBulb) {
    PlayRun run;
    ASSERT_TRUE(run.play(5, "level5_solve.txt")) << run.output();
    const std::set<std::string> branchSlots[] = {
        {"/board/battery_c", "/board/502_c", "/board/504_c", "/board/bulb_c1"},
        {"/board/battery_c", "/board/502_c", "/board/504_c", "/board/bulb_c2", "/board/503_c1",
         "/board/505_c1"},
        {"/board/battery_c", "/board/502_c", "/board/504_c", "/board/503_c1", "/board/505_c1",
         "/board/503_c", "/board/505_c", "/board/bulb_c"},
    };
    const struct Step {
        const char* dump;
        bool closed[3];
        const char* formula;
    } steps[] = {
        {"level5_no_bulb.json", {false, false, false}, ""},
        {"level5_first_branch.json", {true, false, false}, "V = V1"},
        {"level5_second_branch.json", {true, true, false}, "V = V1 = V2"},
        {"level5_solved.json", {true, true, true}, "V = V1 = V2 = V3"},
        {"level5_first_taken_out.json", {false, true, true}, "V = V2 = V3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const GameState state(run.dump(step.dump));
        ASSERT_TRUE(state.valid()) << run.output();
        for (int branch = 0; branch < 3; ++branch) {
            EXPECT_EQ(state.active("/4 - Infrastructure/current_flow/current_loop" +
                                   std::to_string(branch)),
                      step.closed[branch])
                << "overlay of branch " << branch;
        }
        int lit = 0;
        for (const Json* piece : state.children("/pieces")) {
            const std::string slot = slotOf(*piece);
            bool inClosedBranch = false;
            for (int branch = 0; branch < 3; ++branch) {
                inClosedBranch |= step.closed[branch] && branchSlots[branch].contains(slot);
            }
            const std::string image = GameState::fieldOf(*piece, "Sprite", "image");
            EXPECT_EQ(image.ends_with("_on"), inClosedBranch) << pathOf(*piece) << " in " << slot;
            if (circuitType(*piece) == "Bulb") {
                lit += inClosedBranch ? 1 : 0;
                expectLamp(state, *piece, inClosedBranch ? 1 : 0);
            }
        }
        EXPECT_EQ(lit, std::count(std::begin(step.closed), std::end(step.closed), true));
        EXPECT_EQ(state.field(kFormula, "Text3D", "text"), step.formula);
        expectNoErrors(state);
    }
}

}  // namespace
}  // namespace tam
