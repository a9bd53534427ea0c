// Every level starts with its pieces resting in the tray: each one whole in the tray, big enough
// for a small finger at half size, and none lying on another, so that a child can take each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::Box;
using testing::colliderOf;
using testing::GameState;
using testing::pathOf;
using testing::PlayRun;

// One world unit on a 1024x768 screen.
constexpr float kPixelsPerUnit = 76.8f;
// The tray picture: 3.5 x 7.5 units about (4.75, -0.3).
constexpr float kTrayLeft = 3.0f, kTrayRight = 6.5f, kTrayBottom = -4.05f, kTrayTop = 3.45f;

bool overlap(const Box& a, const Box& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 1e-4f &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > 1e-4f;
}

class TrayLayout : public ::testing::TestWithParam<int> {};

TEST_P(TrayLayout, EveryPieceRestsInTheTrayWithinReachAndApartFromTheOthers) {
    PlayRun run;
    const std::string script = run.write("start.txt", "wait 2\ndump start.json\n");
    ASSERT_TRUE(run.play(GetParam(), script)) << run.output();
    const GameState start(run.dump("start.json"));
    ASSERT_TRUE(start.valid()) << run.output();

    const std::vector<const GameState::Json*> pieces = start.children("/pieces");
    ASSERT_FALSE(pieces.empty());
    std::vector<Box> boxes;
    for (const GameState::Json* piece : pieces) {
        const Box box = colliderOf(*piece);
        EXPECT_GE(std::min(box.width(), box.height()) * kPixelsPerUnit, 48) << pathOf(*piece);
        EXPECT_TRUE(box.left >= kTrayLeft && box.right <= kTrayRight && box.bottom >= kTrayBottom &&
                    box.top <= kTrayTop)
            << pathOf(*piece) << " does not lie whole in the tray";
        for (std::size_t other = 0; other < boxes.size(); ++other) {
            EXPECT_FALSE(overlap(box, boxes[other]))
                << pathOf(*piece) << " lies on " << pathOf(*pieces[other]);
        }
        boxes.push_back(box);
    }
}

// Every level.
INSTANTIATE_TEST_SUITE_P(Levels, TrayLayout, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9));

}  // namespace
}  // namespace tam
