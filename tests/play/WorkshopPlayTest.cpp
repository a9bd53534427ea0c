// The workshop played through the built game, headless (tests/play/workshop_loop.txt): a loop
// built from the tray by drags and turned into shape with taps lights its bulb, a piece let go
// off the board goes back to the tray, and the board is there again at the next start; the
// electrons of a lit board run along its wires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "play/GameState.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::GameState;
using testing::PlayRun;
using Json = GameState::Json;

// The placed pieces of `kind` (their object name), in scene order.
std::vector<const Json*> Placed(const GameState& state, const std::string& kind) {
    std::vector<const Json*> found;
    for (const Json* piece : state.children("/workshop/pieces")) {
        if ((*piece)["name"] == kind) {
            found.push_back(piece);
        }
    }
    return found;
}

bool Lit(const Json& piece) {
    return GameState::fieldOf(piece, "Bulb", "LoopIsClosed") == true;
}

TEST(WorkshopPlay, ALoopBuiltFromTheTrayLightsItsBulbAndIsThereAgainNextTime) {
    PlayRun run;
    const std::string data = run.folder("data");
    ASSERT_TRUE(run.playScene("Workshop", "workshop_loop.txt", "--data-dir '" + data + "'"))
        << run.output();

    const GameState open(run.dump("workshop_open.json"));
    ASSERT_TRUE(open.valid()) << run.output();
    ASSERT_EQ(Placed(open, "bulb").size(), 1u);
    EXPECT_FALSE(Lit(*Placed(open, "bulb")[0])) << "a battery and a bulb alone make no loop";

    const GameState closed(run.dump("workshop_closed.json"));
    ASSERT_EQ(Placed(closed, "bulb").size(), 1u);
    EXPECT_TRUE(Lit(*Placed(closed, "bulb")[0])) << "four corners turned to join close the loop";
    EXPECT_EQ(GameState::fieldOf(*Placed(closed, "bulb")[0], "Bulb", "lampScale"), 1.0);
    EXPECT_EQ(closed.playedAt("snap").size(), 6u) << "each piece that lands in a cell snaps";
    EXPECT_TRUE(closed.errors().empty());

    const GameState missed(run.dump("workshop_missed.json"));
    EXPECT_TRUE(Placed(missed, "motor").empty()) << "a piece let go off the board goes back";
    EXPECT_EQ(missed.playedAt("miss").size(), 1u);

    // The next start shows the same board, lit.
    const std::string look = run.write("look.txt", "wait 5\ndump workshop_again.json\n");
    ASSERT_TRUE(run.playScene("Workshop", look, "--data-dir '" + data + "'")) << run.output();
    const GameState again(run.dump("workshop_again.json"));
    EXPECT_EQ(again.field("/workshop", "WorkshopController", "Board"),
              missed.field("/workshop", "WorkshopController", "Board"));
    ASSERT_EQ(Placed(again, "bulb").size(), 1u);
    EXPECT_TRUE(Lit(*Placed(again, "bulb")[0]));
}

// The electrons of a lit house (two bulbs in a row, the fan, one bulb, wired round with
// corners) run along the middle of the wires as they are drawn: on a cell's middle line
// across a straight piece, and round a corner on the quarter circle of half a cell about the
// cell's corner, never across its middle. Sampled on several frames.
TEST(WorkshopPlay, ElectronsFollowTheDrawnWiresRoundTheCorners) {
    PlayRun run;
    const std::string data = run.folder("data");
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(PlayRun::scripts() / "workshop_house.json", data + "/workshop.json");
    std::string script = "wait 5\n";
    for (int i = 0; i < 6; ++i) {
        script += "wait 7\ndump frame" + std::to_string(i) + ".json\n";
    }
    ASSERT_TRUE(
        run.playScene("Workshop", run.write("house.txt", script), "--data-dir '" + data + "'"))
        << run.output();
    constexpr float half = 0.75f;  // half a cell
    int onCorners = 0;
    for (int i = 0; i < 6; ++i) {
        const GameState state(run.dump("frame" + std::to_string(i) + ".json"));
        ASSERT_TRUE(state.valid()) << run.output();
        std::vector<const Json*> pieces;
        std::vector<const Json*> electrons;
        for (const Json* object : state.children("/workshop/pieces")) {
            ((*object)["name"] == "electron" ? electrons : pieces).push_back(object);
        }
        for (const Json* electron : electrons) {
            if (!GameState::activeOf(*electron)) {
                continue;
            }
            const float x = GameState::coordinate(*electron, "position", 0);
            const float y = GameState::coordinate(*electron, "position", 1);
            const Json* cell = nullptr;
            for (const Json* piece : pieces) {
                if (std::abs(GameState::coordinate(*piece, "position", 0) - x) <= half + 0.01f &&
                    std::abs(GameState::coordinate(*piece, "position", 1) - y) <= half + 0.01f) {
                    cell = piece;
                }
            }
            ASSERT_NE(cell, nullptr) << "an electron off every piece at " << x << ", " << y;
            const float dx = x - GameState::coordinate(*cell, "position", 0);
            const float dy = y - GameState::coordinate(*cell, "position", 1);
            if ((*cell)["name"] == "wire_corner") {
                const float fromCorner = std::hypot(half - std::abs(dx), half - std::abs(dy));
                EXPECT_NEAR(fromCorner, half, 0.02f)
                    << "off the corner's curve at " << dx << ", " << dy << " in its cell";
                ++onCorners;
            } else {
                EXPECT_LT(std::min(std::abs(dx), std::abs(dy)), 0.02f)
                    << "off the middle of " << (*cell)["name"] << " at " << dx << ", " << dy;
            }
        }
    }
    EXPECT_GT(onCorners, 6) << "too few electrons were seen on the corners";
}

// After the last level the game-finished form's wrench leads on to the workshop.
TEST(WorkshopPlay, TheGameFinishedFormLeadsToTheWorkshop) {
    PlayRun run;
    const std::string script = run.write("finished.txt", R"(seconds 1
key G
seconds 1
click "/4 - Infrastructure/ui/Forms/gameFinishedForm/workshop"
seconds 1
dump after.json
)");
    ASSERT_TRUE(run.play(9, script, "--test-keys")) << run.output();
    const Json after = run.dump("after.json");
    EXPECT_EQ(after["scene"]["name"], "Workshop");
}

}  // namespace
}  // namespace tam
