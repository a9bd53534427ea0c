// Levels 7, 8 and 9 played through the built game, headless, the way a child plays them (the
// scripts of this folder), and checked on the game's dumps: the rule each level teaches holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::circuitField;
using testing::expectEverySnapped;
using testing::expectLamp;
using testing::expectNoErrors;
using testing::GameState;
using testing::kFormula;
using testing::overlayPath;
using testing::pathOf;
using testing::PlayRun;

const std::string kHeart = "/heart";

// The piece the child first let go on the place of another piece lies there, not in a slot.
void expectDidNotFit(const PlayRun& run, const std::string& dump, const std::string& piece,
                     const char* why) {
    const GameState wrong(run.dump(dump));
    ASSERT_TRUE(wrong.valid()) << run.output();
    EXPECT_TRUE(circuitField(wrong, piece, "SnappedTo").is_null()) << why;
}

// Both bulbs of level 7 lit, or both dark.
void expectBulbs(const GameState& state, bool lit) {
    for (const char* bulb : {"/pieces/bulb_horiz_up", "/pieces/bulb_horiz_down"}) {
        EXPECT_EQ(circuitField(state, bulb, "LoopIsClosed"), lit) << bulb;
        expectLamp(state, state.object(bulb), lit ? 1 : 0);
    }
}

// Level 7: the bulbs (loop 0) and the resistors' places (loop 1) lie side by side between the
// same two rails. Two plain wires in the resistors' places short the bulbs: they go dark while
// the current runs through the wires, and the heart beats with its sound. A resistor in place
// of either wire ends the short.
TEST(LevelsSevenToNinePlay, TwoWiresShortTheBulbsAndTheHeartBeats) {
    PlayRun run;
    ASSERT_TRUE(run.play(7, "level7_solve.txt")) << run.output();

    expectDidNotFit(run, "level7_wrong_place.json", "/pieces/bulb_horiz_down",
                    "the hanging bulb does not fit the standing bulb's place");

    const GameState shorted(run.dump("level7_short.json"));
    ASSERT_TRUE(shorted.valid()) << run.output();
    expectEverySnapped(shorted, {"/pieces/resist", "/pieces/resist[1]"});
    EXPECT_FALSE(shorted.active(overlayPath(0)));
    EXPECT_TRUE(shorted.active(overlayPath(1))) << "the current runs through the wires";
    expectBulbs(shorted, false);
    for (const char* piece : {"/pieces/battery", "/pieces/7-1", "/pieces/7-6"}) {
        EXPECT_EQ(circuitField(shorted, piece, "LoopIsClosed"), true) << piece << " carries it";
    }
    EXPECT_TRUE(shorted.active(kHeart));
    const std::vector<int> beats = shorted.playedAt("Heartbeat");
    ASSERT_GE(beats.size(), 3u);
    for (std::size_t i = 1; i < beats.size(); ++i) {
        // Just over 0.4 seconds apart, at 60 frames a second.
        EXPECT_GE(beats[i] - beats[i - 1], 24);
        EXPECT_LE(beats[i] - beats[i - 1], 26);
    }
    EXPECT_EQ(shorted.field(kFormula, "Text3D", "text"), "");
    expectNoErrors(shorted);

    const struct Step {
        const char* dump;
        const char* formula;
    } steps[] = {
        {"level7_one_resistor.json", "V = V1 = V3 + V4"},
        {"level7_solved.json", "V = V1 + V2 = V3 + V4"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const GameState state(run.dump(step.dump));
        ASSERT_TRUE(state.valid()) << run.output();
        EXPECT_TRUE(state.active(overlayPath(0)));
        EXPECT_TRUE(state.active(overlayPath(1)));
        expectBulbs(state, true);
        EXPECT_FALSE(state.active(kHeart));
        EXPECT_EQ(state.field(kFormula, "Text3D", "text"), step.formula);
        expectNoErrors(state);
    }
    const GameState oneResistor(run.dump("level7_one_resistor.json"));
    std::vector<std::string> wireSlots;
    for (const GameState::Json* piece : oneResistor.children("/pieces")) {
        if ((*piece)["name"] == "wire") {
            const GameState::Json& slot = circuitField(*piece, "SnappedTo");
            wireSlots.push_back(slot.is_null() ? "none" : slot.get<std::string>());
        }
    }
    EXPECT_EQ(wireSlots, (std::vector<std::string>{"/board/resist_c1", "none"}))
        << "the resistor pushed the second wire out of its place";
    const GameState solved(run.dump("level7_solved.json"));
    expectEverySnapped(solved, {"/pieces/wire", "/pieces/wire[1]"});
    EXPECT_EQ(solved.playedAt("Heartbeat"), oneResistor.playedAt("Heartbeat"))
        << "the heart is quiet once the short is gone";
}

// Level 8: two switches side by side and the bulb beside the buzzer. Each of the four loops runs
// through one switch and one of the two, so either switch that is on lights the bulb and sounds
// the buzzer, and with both off everything is dark.
TEST(LevelsSevenToNinePlay, EitherOfTwoSwitchesLightsTheBulbAndSoundsTheBuzzer) {
    PlayRun run;
    ASSERT_TRUE(run.play(8, "level8_solve.txt")) << run.output();

    expectDidNotFit(run, "level8_wrong_place.json", "/pieces/switch2",
                    "switch 2 does not fit the place of switch 1");

    const struct Step {
        const char* dump;
        bool switch1;
        bool switch2;
        bool bulbIn;
    } steps[] = {
        {"level8_built.json", false, false, true},  {"level8_switch1.json", true, false, true},
        {"level8_switch2.json", false, true, true}, {"level8_both.json", true, true, true},
        {"level8_none.json", false, false, true},   {"level8_no_bulb.json", false, true, false},
        {"level8_solved.json", true, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const GameState state(run.dump(step.dump));
        ASSERT_TRUE(state.valid()) << run.output();
        if (step.bulbIn) {
            expectEverySnapped(state);
        } else {
            expectEverySnapped(state, {"/pieces/bulb_horiz"});
        }
        EXPECT_EQ(circuitField(state, "/pieces/switch1", "On"), step.switch1);
        EXPECT_EQ(circuitField(state, "/pieces/switch2", "On"), step.switch2);

        // Loops 0 and 3 run through the buzzer, loops 1 and 2 through the bulb; loops 0 and 1
        // through switch 1, loops 2 and 3 through switch 2.
        const bool loops[] = {step.switch1, step.switch1 && step.bulbIn,
                              step.switch2 && step.bulbIn, step.switch2};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(state.active(overlayPath(k)), loops[k]) << "loop " << k;
        }
        // The battery and the wires are lit while any loop is, a switch while one of its own is.
        const bool current = step.switch1 || step.switch2;
        for (const char* piece :
             {"/pieces/battery", "/pieces/8-1", "/pieces/8-4", "/pieces/8-7", "/pieces/buzzer"}) {
            EXPECT_EQ(circuitField(state, piece, "LoopIsClosed"), current) << piece;
        }
        EXPECT_EQ(circuitField(state, "/pieces/switch1", "LoopIsClosed"), step.switch1);
        EXPECT_EQ(circuitField(state, "/pieces/switch2", "LoopIsClosed"), step.switch2);
        // Rewritten after every turn of a switch as after every drag.
        EXPECT_EQ(state.field(kFormula, "Text3D", "text"), current ? "V = V1" : "");
        EXPECT_EQ(state.active("/pieces/buzzer/sound"), current);
        if (step.bulbIn) {
            expectLamp(state, state.object("/pieces/bulb_horiz"), current ? 1 : 0);
        }
        EXPECT_EQ(state.active("/marks/voltage_arrow_level"), current);
        EXPECT_EQ(state.active("/marks/voltage_desc1"), current);
        expectNoErrors(state);
    }

    EXPECT_FALSE(GameState(run.dump("level8_built.json")).played("Buzzer"));
    EXPECT_TRUE(GameState(run.dump("level8_switch1.json")).played("Buzzer"));
}

// The long pieces of level 8 thrown beyond the screen's corners glide home whole within reach,
// and the child can still build the level with them.
TEST(LevelsSevenToNinePlay, LongPiecesThrownOffTheScreenGoHomeWhole) {
    PlayRun run;
    const std::string script = run.write("thrown.txt", R"(seconds 0.5
drag /pieces/8-1 1100,-60 20
drag /pieces/8-4 -50,800 20
drag /pieces/battery 1100,800 20
wait 20
dump thrown.json
drag /pieces/8-1 /board/8-1_c 20
drag /pieces/8-4 /board/8-4_c 20
drag /pieces/battery /board/battery_c 20
wait 5
dump placed.json
)");
    ASSERT_TRUE(run.play(8, script)) << run.output();
    const GameState thrown(run.dump("thrown.json"));
    const GameState placed(run.dump("placed.json"));
    ASSERT_TRUE(thrown.valid() && placed.valid()) << run.output();
    for (const char* piece : {"/pieces/8-1", "/pieces/8-4", "/pieces/battery"}) {
        EXPECT_TRUE(testing::wholeInView(testing::colliderOf(thrown.object(piece))))
            << piece << " is out of reach";
        EXPECT_TRUE(circuitField(placed, piece, "SnappedTo").is_string()) << piece;
    }
    expectNoErrors(placed);
}

// Level 9: one long loop through a switch, two bulbs and the buzzer. It carries current only
// once every piece is in place and the switch is on; then every piece shows it, the bulbs glow
// at full size, the buzzer sounds and the voltage mark over the row of lamps shows.
TEST(LevelsSevenToNinePlay, TheLongLoopLightsOnceCompleteAndSwitchedOn) {
    PlayRun run;
    ASSERT_TRUE(run.play(9, "level9_solve.txt")) << run.output();

    expectDidNotFit(run, "level9_wrong_place.json", "/pieces/bulb",
                    "a bulb does not fit the buzzer's place");

    const struct Step {
        const char* dump;
        bool complete;
        bool switchOn;
    } steps[] = {
        {"level9_switch_off.json", true, false},
        {"level9_lit.json", true, true},
        {"level9_bulb_out.json", false, true},
        {"level9_solved.json", true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const GameState state(run.dump(step.dump));
        ASSERT_TRUE(state.valid()) << run.output();
        if (step.complete) {
            expectEverySnapped(state);
        } else {
            EXPECT_TRUE(circuitField(state, "/pieces/bulb", "SnappedTo").is_null());
        }
        EXPECT_EQ(circuitField(state, "/pieces/switch", "On"), step.switchOn);
        const bool current = step.complete && step.switchOn;
        EXPECT_EQ(state.active(overlayPath(0)), current);
        for (const GameState::Json* piece : state.children("/pieces")) {
            if (!circuitField(*piece, "SnappedTo").is_null()) {
                EXPECT_EQ(circuitField(*piece, "LoopIsClosed"), current) << pathOf(*piece);
                if (testing::circuitType(*piece) == "Bulb") {
                    expectLamp(state, *piece, current ? 1 : 0);
                }
            }
        }
        EXPECT_EQ(state.active("/pieces/buzzer/sound"), current);
        EXPECT_EQ(state.active("/pieces/buzzer/voltage_arrow"), current);
        EXPECT_EQ(state.active("/pieces/buzzer/voltage_desc"), current);
        EXPECT_EQ(state.field(kFormula, "Text3D", "text"), "V = V1");
        expectNoErrors(state);
    }
    EXPECT_FALSE(GameState(run.dump("level9_switch_off.json")).played("Buzzer"));
    EXPECT_TRUE(GameState(run.dump("level9_lit.json")).played("Buzzer"));
}

}  // namespace
}  // namespace tam
