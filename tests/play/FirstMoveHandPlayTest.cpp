// The hand that shows a child who cannot read the first move, played through the built game:
// it comes after five seconds without a touch, goes at a touch, shows the move again while the
// board stays untouched, and is gone for good once the first piece is placed.
#include <gtest/gtest.h>

#include <string>

#include "play/GameState.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using namespace tam::testing;

// The hand's path in a level; on the menu it sits below `/MainMenu` instead, so both helpers take
// the path as a parameter.
constexpr const char* kHand = "/hand";

// A missing object, component or field reads as null, which is not equal to true, so an absent
// hand counts as not showing.
bool showing(const GameState& state, const std::string& hand) {
    return state.field(hand, "FirstMoveHand", "showing") == true;
}
// Unlike `showing`, this throws when the field is missing, because null does not convert to int.
int shown(const GameState& state, const std::string& hand) {
    return state.field(hand, "FirstMoveHand", "shown").get<int>();
}

TEST(FirstMoveHandPlay, OnLevelOneItDragsTheBatteryUntilTheFirstPieceIsPlaced) {
    PlayRun run;
    // The waits straddle the delays: 4.8 s falls just short of five, and one more second makes
    // 5.8.
    const std::string script = run.write("hand.txt", R"(seconds 4.8
dump waiting.json
seconds 1
dump first.json
tap 300,400
wait 2
dump touched.json
seconds 5.5
dump again.json
seconds 8
dump repeated.json
drag /pieces/battery /board/battery_c 20
seconds 15
dump placed.json
)");
    ASSERT_TRUE(run.play(1, script)) << run.output();
    const GameState waiting(run.dump("waiting.json"));
    const GameState first(run.dump("first.json"));
    const GameState touched(run.dump("touched.json"));
    const GameState again(run.dump("again.json"));
    const GameState repeated(run.dump("repeated.json"));
    const GameState placed(run.dump("placed.json"));
    // Checked first because a dump without objects would satisfy every "not showing" check below.
    ASSERT_TRUE(waiting.valid() && first.valid() && touched.valid() && again.valid() &&
                repeated.valid() && placed.valid())
        << run.output();

    EXPECT_FALSE(showing(waiting, kHand));
    EXPECT_TRUE(showing(first, kHand)) << "five seconds without a touch";
    // A missing position gives NAN, which fails both comparisons, so the hand must really lie
    // strictly between tray and slot.
    const float x = GameState::coordinate(first.object(kHand), "position", 0);
    EXPECT_LT(x, GameState::coordinate(first.object("/pieces/battery"), "position", 0))
        << "on its way from the battery in the tray";
    EXPECT_GT(x, GameState::coordinate(first.object("/board/battery_c"), "position", 0))
        << "to the battery's place";
    EXPECT_FALSE(showing(touched, kHand)) << "a touch sends it away";
    EXPECT_EQ(shown(again, kHand), 2) << "five more seconds without a touch";
    // 5.5 + 8 = 13.5 s after the tap, just past the third showing at 5 + 8 = 13 s.
    EXPECT_EQ(shown(repeated, kHand), 3) << "and every eight seconds after that";
    EXPECT_FALSE(showing(placed, kHand));
    // The 15 s after the drag outlast both delays, so an unchanged count means no further showing.
    EXPECT_EQ(shown(placed, kHand), 3) << "the first piece placed ends it";
}

TEST(FirstMoveHandPlay, OnTheMenuItTapsTheNewGameButton) {
    PlayRun run;
    const std::string script = run.write("menu.txt", R"(seconds 5.5
dump tapping.json
)");
    ASSERT_TRUE(run.playScene("MainMenu", script)) << run.output();
    const GameState tapping(run.dump("tapping.json"));
    ASSERT_TRUE(tapping.valid()) << run.output();
    const std::string hand = "/MainMenu/hand";
    EXPECT_TRUE(showing(tapping, hand));
    // Compares the whole screen position, so the hand must sit exactly on the button.
    EXPECT_EQ(tapping.object(hand)["screen"], tapping.object("/MainMenu/newGame")["screen"]);
}

}  // namespace
}  // namespace tam
