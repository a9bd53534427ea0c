// The answers a child gets to every action, read from the game's dumps: a sound for each
// press, snap, miss and lit bulb (once per action, never every frame, none with the sound
// switched off), a pressed look while a finger holds a control down, and a piece that misses
// going home to its place in the tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using namespace tam::testing;

constexpr const char* kInfoToggle = "/4 - Infrastructure/ui/hud/toolbar/showAdvInfoChb";
constexpr const char* kSoundButton = "/4 - Infrastructure/ui/Forms/soundButton/Sound";

// How many times each sound of the game started, by name.
int count(const GameState& state, const char* sound) {
    return static_cast<int>(state.playedAt(sound).size());
}

TEST(ActionSoundsPlay, EachActionSoundsOnceAndNothingWithTheSoundOff) {
    PlayRun run;
    const std::string script = run.write("sounds.txt", R"(seconds 1
dump start.json
# A miss: the bulb let go on the board where no slot takes it.
drag /pieces/bulb 300,150 20
wait 30
dump missed.json
# A press held on the information toggle, then let go.
down ")" + std::string(kInfoToggle) + R"("
wait 10
dump held.json
up
wait 5
dump clicked.json
)" + readScript("level1_solve.txt") + R"(
dump solved.json
# The sound switched off: taking a piece out and putting it back makes no sound at all.
tap ")" + std::string(kSoundButton) + R"("
wait 5
dump silenced.json
drag /pieces/bulb 300,150 20
wait 30
drag /pieces/bulb /board/bulb_c 20
wait 30
dump silent.json
)");
    ASSERT_TRUE(run.play(1, script)) << run.output();
    const GameState start(run.dump("start.json"));
    const GameState missed(run.dump("missed.json"));
    const GameState held(run.dump("held.json"));
    const GameState clicked(run.dump("clicked.json"));
    const GameState solved(run.dump("solved.json"));
    const GameState silenced(run.dump("silenced.json"));
    const GameState silent(run.dump("silent.json"));
    ASSERT_TRUE(start.valid() && missed.valid() && held.valid() && clicked.valid() &&
                solved.valid() && silenced.valid() && silent.valid())
        << run.output();

    EXPECT_EQ(count(missed, "miss"), 1);
    EXPECT_EQ(count(missed, "snap"), 0);
    EXPECT_EQ(missed.object("/pieces/bulb")["position"], start.object("/pieces/bulb")["position"])
        << "the missed bulb went home to its place in the tray";
    EXPECT_EQ(missed.field("/pieces/bulb", "", "scale"), start.field("/pieces/bulb", "", "scale"))
        << "at its resting size";

    EXPECT_EQ(count(held, "click"), 1) << "the click answers the finger going down";
    EXPECT_NEAR(GameState::coordinate(held.object(kInfoToggle), "scale", 0), 0.94, 1e-3)
        << "held down, the toggle looks pressed";
    EXPECT_NEAR(GameState::coordinate(clicked.object(kInfoToggle), "scale", 0), 1, 1e-6);
    EXPECT_EQ(count(clicked, "click"), 1) << "one press, one click";

    // The level's nine pieces, the bulb among them tried on a wire's place first.
    EXPECT_EQ(count(solved, "snap"), 9);
    EXPECT_EQ(count(solved, "miss"), 2) << "the earlier miss and the bulb on the wire's place";
    EXPECT_EQ(count(solved, "lamp_on"), 1) << "the bulb lit once and stayed lit";

    EXPECT_EQ(count(silenced, "click"), 2) << "the sound button's own press still clicks";
    const auto quiet = [&silenced, &silent](const char* sound) {
        return count(silent, sound) - count(silenced, sound);
    };
    for (const char* sound : {"click", "snap", "miss", "lamp_on", "Buzzer"}) {
        EXPECT_EQ(quiet(sound), 0) << sound << " sounded with the sound off";
    }
    EXPECT_EQ(silent.field("/pieces/bulb", "Bulb", "LoopIsClosed"), true) << "lit again, silently";
}

// A finger held on the lever of level 4's switch shows it pressed and clicks once; the tap
// turns the switch on.
TEST(ActionSoundsPlay, TheSwitchLeverLooksPressedWhileHeldAndClicks) {
    PlayRun run;
    const std::string script = run.write("lever.txt", R"(seconds 1
dump start.json
down /pieces/switch/palka_k
wait 2
dump held.json
up
wait 5
dump tapped.json
)");
    ASSERT_TRUE(run.play(4, script)) << run.output();
    const GameState start(run.dump("start.json"));
    const GameState held(run.dump("held.json"));
    const GameState tapped(run.dump("tapped.json"));
    ASSERT_TRUE(start.valid() && held.valid() && tapped.valid()) << run.output();
    const char* lever = "/pieces/switch/palka_k";
    const double resting = GameState::coordinate(start.object(lever), "scale", 0);
    EXPECT_NEAR(GameState::coordinate(held.object(lever), "scale", 0), resting * 0.94, 1e-4);
    EXPECT_NEAR(GameState::coordinate(tapped.object(lever), "scale", 0), resting, 1e-6);
    EXPECT_EQ(count(tapped, "click"), 1);
    EXPECT_EQ(tapped.field("/pieces/switch", "Switch", "On"), true);
}

}  // namespace
}  // namespace tam
