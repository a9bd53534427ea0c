// The playground scene played through the built game, headless (tests/play/playground.txt),
// and checked on its dump: every mover, entity and effect did what it shows.
#include <gtest/gtest.h>

#include <string>

#include "play/GameState.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::GameState;
using testing::PlayRun;
using Json = GameState::Json;

// The suite plays the script once and each test only reads the resulting dump, so the tests can
// run in whatever order, or alone, without affecting one another. The cost is that a play that
// goes wrong shows in several tests at once.
class PlaygroundPlay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The play comes first because it writes the file that dump() reads, and the state is
        // built from the parsed dump. The result is kept in a flag so that a test can report a
        // failure together with the program's output.
        run = new PlayRun;
        played = run->playScene("Playground", "playground.txt");
        dump = new Json(run->dump("playground.json"));
        state = new GameState(*dump);
    }
    static void TearDownTestSuite() {
        // Freed in the reverse order of creation: the state was built from the dump, and the dump
        // came from the run.
        delete state;
        delete dump;
        delete run;
    }
    static float at(const std::string& path, std::size_t axis) {
        return GameState::coordinate(state->object(path), "position", axis);
    }
    // Counts the entries with exactly this name, so a sound that was not played gives 0.
    static int count(const std::string& sound) {
        int n = 0;
        for (const Json& s : (*dump)["sounds"]) {
            n += s["name"] == sound ? 1 : 0;
        }
        return n;
    }
    // The whole text of a line must match; a part of it does not count.
    static bool logged(const std::string& text) {
        for (const Json& line : (*dump)["log"]) {
            if (line["text"] == text) {
                return true;
            }
        }
        return false;
    }

    // Static because the suite's setup runs before a fixture object exists.
    static PlayRun* run;
    static bool played;
    static Json* dump;
    static GameState* state;
};

PlayRun* PlaygroundPlay::run = nullptr;
bool PlaygroundPlay::played = false;
Json* PlaygroundPlay::dump = nullptr;
GameState* PlaygroundPlay::state = nullptr;

TEST_F(PlaygroundPlay, PlaysWithoutAnError) {
    ASSERT_TRUE(played) << run->output();
    ASSERT_TRUE(state->valid());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(state->errors().empty()) << state->errors().front();
    EXPECT_EQ(state->field("/sky", "DynamicBackgrounds", "UseDynamicBackgrounds"), true);
    EXPECT_TRUE(state->active("/sky/snow"));
}

TEST_F(PlaygroundPlay, TheStoneThudsOnThreeLandingsAndBreaksOnTheThird) {
    EXPECT_EQ(count("stone1"), 3);
    EXPECT_TRUE(logged("Die stone"));
    EXPECT_TRUE(state->object("/stone").is_null()) << "broken and gone";
}

TEST_F(PlaygroundPlay, TheKiteFlewTheWayTheButtonsSaid) {
    // From (1, 1): right at 2 units a second for a second, then up for half a second.
    EXPECT_NEAR(at("/kite", 0), 3, 0.15f);
    // Half a second at 2 units a second from height 1 gives 1 + 0.5 * 2 = 2. The tolerance of 0.15
    // is 0.075 seconds of flight.
    EXPECT_NEAR(at("/kite", 1), 2, 0.15f);
    EXPECT_EQ(state->field("/kite", "SteeredTarget", "Direction"), Json::array({0.0, 0.0}))
        << "every button let go, also the one the finger slid off";
    EXPECT_EQ(state->field("/steering", "SteeringPanel", "IsAnyDown"), false);
}

TEST_F(PlaygroundPlay, TheCameraKeptItsOffsetFromTheWalkerWhoWalkedAndTurned) {
    // The camera at 0, the walker at -2.25 when it began; the offset was measured in the first
    // frame, after the walker's first step of 0.01.
    EXPECT_NEAR(at("/Main Camera", 0) - at("/walker", 0), 2.24f, 1e-3);
    EXPECT_GE(state->field("/walker", "Walker", "turns").get<int>(), 2);
    EXPECT_EQ(state->field("/walker", "GroundHitCheck", "isGrounded"), true);
    EXPECT_NEAR(at("/sparkles", 0) - at("/walker", 0), 0, 1e-3) << "its emitter went along";
    EXPECT_NEAR(at("/flurry", 0) - at("/walker", 0), 0, 1e-3);
}

TEST_F(PlaygroundPlay, EveryPathMoverAndEffectMoved) {
    // Steps are compared instead of places, because a closed path such as a circle can bring its
    // mover back to where it began.
    for (const char* mover : {"circle", "wave", "triangle", "approach", "segments", "combined"}) {
        EXPECT_GT(state->field(std::string("/movers/") + mover, "PathMover", "steps").get<int>(),
                  300)
            << mover;
    }
    EXPECT_LT(at("/drifting_cloud", 0), 4) << "its body carried it left";
    EXPECT_EQ(state->field("/switcher", "Sprite", "image"), "led") << "tapped twice";
    EXPECT_NE(state->field("/waterfall", "AnimateUV", "myVector")[1], 0.0);
    EXPECT_NE(state->field("/spinner", "Rotate", "angle")[1], 0.0);
}

}  // namespace
}  // namespace tam
