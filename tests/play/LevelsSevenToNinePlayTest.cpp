// Levels 7, 8 and 9 played through the built game, headless, the way a child plays them (the
// scripts of this folder), and checked on the game's dumps: the rule each level teaches holds.
#include <gtest/gtest.h>

#include <string>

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
using testing::PlayRun;

// Level 8: two switches side by side and the bulb beside the buzzer. Each of the four loops runs
// through one switch and one of the two, so either switch that is on lights the bulb and sounds
// the buzzer, and with both off everything is dark.
TEST(LevelsSevenToNinePlay, EitherOfTwoSwitchesLightsTheBulbAndSoundsTheBuzzer) {
    PlayRun run;
    ASSERT_TRUE(run.play(8, "level8_solve.txt")) << run.output();

    const GameState wrong(run.dump("level8_wrong_place.json"));
    ASSERT_TRUE(wrong.valid()) << run.output();
    EXPECT_TRUE(circuitField(wrong, "/pieces/switch2", "SnappedTo").is_null())
        << "switch 2 does not fit the place of switch 1";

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
        expectEverySnapped(state, step.bulbIn ? "" : "/pieces/bulb_horiz");
        EXPECT_EQ(circuitField(state, "/pieces/switch1", "On"), step.switch1);
        EXPECT_EQ(circuitField(state, "/pieces/switch2", "On"), step.switch2);

        // Loops 0 and 3 run through the buzzer, loops 1 and 2 through the bulb; loops 0 and 1
        // through switch 1, loops 2 and 3 through switch 2.
        const bool loops[] = {step.switch1, step.switch1 && step.bulbIn,
                              step.switch2 && step.bulbIn, step.switch2};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(state.active(overlayPath(k)), loops[k]) << "loop " << k;
        }
        const bool current = step.switch1 || step.switch2;
        EXPECT_EQ(circuitField(state, "/pieces/buzzer", "LoopIsClosed"), current);
        EXPECT_EQ(state.active("/pieces/buzzer/sound"), current);
        if (step.bulbIn) {
            expectLamp(state, state.object("/pieces/bulb_horiz"), current ? 1 : 0);
        }
        EXPECT_EQ(state.active("/marks/voltage_arrow_level"), current);
        EXPECT_EQ(state.active("/marks/voltage_desc1"), current);
        expectNoErrors(state);
    }

    const GameState built(run.dump("level8_built.json"));
    EXPECT_FALSE(built.played("Buzzer"));
    EXPECT_EQ(built.field(kFormula, "Text3D", "text"), "") << "no formula before the current";
    const GameState first(run.dump("level8_switch1.json"));
    EXPECT_TRUE(first.played("Buzzer"));
    for (const char* dump : {"level8_no_bulb.json", "level8_solved.json"}) {
        EXPECT_EQ(GameState(run.dump(dump)).field(kFormula, "Text3D", "text"), "V = V1") << dump;
    }
}

}  // namespace
}  // namespace tam
