// The game played with the keys alone, through the built program, headless.
#include <gtest/gtest.h>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using namespace tam::testing;

TEST(KeyboardPlay, TheFirstLevelIsSolvedWithTheKeysAlone) {
    PlayRun run;
    ASSERT_TRUE(run.play(1, "level1_keys.txt")) << run.output();
    const GameState beforeLast(run.dump("level1_keys_before_last.json"));
    const GameState solved(run.dump("level1_keys_solved.json"));
    ASSERT_TRUE(beforeLast.valid() && solved.valid()) << run.output();
    expectLamps(beforeLast, 0);
    ASSERT_EQ(solved.children("/pieces").size(), 9u);
    expectEverySnapped(solved);
    expectCurrent(solved, true);
    expectLamps(solved, 1);
    expectNoErrors(solved);
}

}  // namespace
}  // namespace tam
