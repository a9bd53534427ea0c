#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/ApplicationService.h"
#include "game/app/GameSettings.h"
#include "game/gui/FlowScene.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::FlowScene;
using Json = nlohmann::json;

// What a start of the game reads from the store: each case writes the store, then the service
// and the settings read it once.
struct StoredCase {
    const char* name;
    // A JSON object from preference key to value; an empty object stands for a store in which
    // nothing was written.
    Json stored;
    int lastLevel;
    int maxEverPlayedLevel;
    // Kept as a plain int rather than the enum, so that a row can expect a number outside the
    // known difficulties, such as 2.
    int difficulty;
    bool dynamicBackgrounds;
    bool loggedError;
};

class StoredProgress : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredProgress, IsReadOnceAtStart) {
    const StoredCase& c = GetParam();
    FlowScene game;
    for (const auto& [key, value] : c.stored.items()) {
        // A JSON string has to be stored as a string preference, since get<int>() throws on it.
        // The "seven" row takes this branch to put text where a level number is expected.
        if (value.is_string()) {
            game.engine.prefs().setString(key, value.get<std::string>());
        } else {
            game.store(key, value.get<int>());
        }
    }
    // Cleared after the store is filled and before the first read, so that an error found below
    // comes from reading the values.
    Log::clearRecent();
    const ApplicationService& app = ApplicationService::Instance();
    const GameSettings& settings = GameSettings::Instance();
    EXPECT_EQ(app.Progress.LastLevel, c.lastLevel);
    EXPECT_EQ(app.Progress.MaxEverPlayedLevel, c.maxEverPlayedLevel);
    EXPECT_EQ(static_cast<int>(settings.DifficultyLevel()), c.difficulty);
    EXPECT_EQ(settings.UseDynamicBackgrounds(), c.dynamicBackgrounds);
    EXPECT_EQ(FlowScene::loggedError("stored settings"), c.loggedError);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, StoredProgress,
    ::testing::Values(
        StoredCase{"Fresh", Json::object(), 1, 1, 0, true, false},
        StoredCase{"LastWithoutMax", {{"LastLevel", 4}}, 4, 4, 0, true, false},
        StoredCase{
            "BothStored", {{"LastLevel", 3}, {"MaxEverPlayedLevel", 6}}, 3, 6, 0, true, false},
        // Beyond the last level: continuing plays level 9; the store keeps 12.
        StoredCase{"LastBeyondNine", {{"LastLevel", 12}}, 9, 12, 0, true, false},
        StoredCase{"LastZero", {{"LastLevel", 0}}, 1, 1, 0, true, true},
        StoredCase{
            "LastNegative", {{"LastLevel", -3}, {"MaxEverPlayedLevel", 5}}, 1, 5, 0, true, true},
        StoredCase{"LastNotANumber", {{"LastLevel", "seven"}}, 1, 1, 0, true, true},
        StoredCase{"MaxZero", {{"LastLevel", 2}, {"MaxEverPlayedLevel", 0}}, 2, 1, 0, true, true},
        StoredCase{"Normal", {{"DifficultyLevel", 1}}, 1, 1, 1, true, false},
        // Neither easy nor normal: kept as it is (and logged, not as an error).
        StoredCase{"DifficultyOutOfRange", {{"DifficultyLevel", 2}}, 1, 1, 2, true, false},
        StoredCase{"BackgroundsTwo", {{"UseDynamicBackgrounds", 2}}, 1, 1, 0, false, false},
        StoredCase{"BackgroundsOff", {{"UseDynamicBackgrounds", 0}}, 1, 1, 0, false, false}),
    testing::CaseName());

// The solved levels behind the chooser's stars: a value the game did not write is one error
// line and no star at all, never a star the child did not earn.
TEST(Progress, SolvedLevelsAreReadAsStoredOrNotAtAll) {
    const struct {
        Json stored;
        std::vector<int> solved;
        bool loggedError;
    } cases[] = {
        {Json(), {}, false},       {Json(0b1000000110), {1, 2, 9}, false},
        {Json("three"), {}, true}, {Json(-4), {}, true},
        {Json(0b111), {}, true},  // bit 0 names no level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        FlowScene game;
        if (c.stored.is_string()) {
            game.engine.prefs().setString("SolvedLevels", c.stored.get<std::string>());
        } else if (!c.stored.is_null()) {
            game.store("SolvedLevels", c.stored.get<int>());
        }
        Log::clearRecent();
        const GameProgress& progress = ApplicationService::Instance().Progress;
        std::vector<int> solved;
        for (int level = 0; level <= 31; ++level) {
            if (progress.IsSolved(level)) {
                solved.push_back(level);
            }
        }
        EXPECT_EQ(solved, c.solved);
        EXPECT_EQ(FlowScene::loggedError("stored settings: \"SolvedLevels\""), c.loggedError);
    }
}

TEST(Progress, ASolvedLevelIsStoredOnceAndOnlyARealOne) {
    FlowScene game;
    GameProgress& progress = ApplicationService::Instance().Progress;
    progress.SaveSolved(3);
    progress.SaveSolved(3);
    progress.SaveSolved(0);
    progress.SaveSolved(31);
    progress.SaveSolved(-2);
    EXPECT_EQ(game.stored("SolvedLevels"), 1 << 3);
    EXPECT_TRUE(progress.IsSolved(3));
    EXPECT_FALSE(progress.IsSolved(4));
}

// Saving 3 under a stored highest of 5 moves the last level back and leaves 5 alone; saving 6
// raises both. Replaying an early level therefore costs no progress.
TEST(Progress, SavingTheLastLevelRaisesTheHighestOnlyWhenLower) {
    FlowScene game;
    game.store("LastLevel", 2);
    game.store("MaxEverPlayedLevel", 5);
    GameProgress& progress = ApplicationService::Instance().Progress;
    progress.SaveLastLevel(3);
    EXPECT_EQ(game.stored("LastLevel"), 3);
    EXPECT_EQ(game.stored("MaxEverPlayedLevel"), 5);
    progress.SaveLastLevel(6);
    EXPECT_EQ(game.stored("LastLevel"), 6);
    EXPECT_EQ(game.stored("MaxEverPlayedLevel"), 6);
}

// The setter concerns EverShownToUser alone, yet the other two keys are written back from the
// values held in memory. An odd difficulty survives that round trip, whereas the background number
// is reduced to a flag first.
TEST(Settings, OneChangeWritesAllThreeKeys) {
    FlowScene game;
    game.store("UseDynamicBackgrounds", 2);
    game.store("DifficultyLevel", 2);
    GameSettings::Instance().SetEverShownToUser(true);
    EXPECT_EQ(game.stored("UseDynamicBackgrounds"), 0) << "2 reads as off and is written as 0";
    EXPECT_EQ(game.stored("DifficultyLevel"), 2);
    EXPECT_EQ(game.stored("EverShownToUser"), 1);
}

// Saving and loading are static calls that need no service instance, and a saved language can be
// read back at once, without a new start of the game.
TEST(Language, IsEmptyUntilStored) {
    FlowScene game;
    EXPECT_EQ(ApplicationService::LoadLanguage(), "");
    ApplicationService::SaveLanguage("English");
    EXPECT_EQ(game.stored("Language"), "English");
    EXPECT_EQ(ApplicationService::LoadLanguage(), "English");
}

// Level loads through the service: the scene, what is stored, and the game running again.
TEST(LevelFlow, LoadingALevelStoresItAndRunsTheGame) {
    FlowScene game(0);
    game.start();
    ApplicationService& app = ApplicationService::Instance();
    // Paused first, so that the checks after LoadLevel() prove that loading itself restores the
    // time scale and clears the flag, before another frame has run.
    app.Pause();
    app.LoadLevel(4);
    EXPECT_EQ(game.engine.time().timeScale, 1);
    EXPECT_FALSE(app.GamePaused);
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene4");
    EXPECT_EQ(game.stored("LastLevel"), 4);
    EXPECT_EQ(game.stored("MaxEverPlayedLevel"), 4);
    EXPECT_EQ(app.Progress.CurrentLevel, 4);
}

// An empty store reads as last level 1, so continuing has a level to go to even on a first start.
TEST(LevelFlow, ContinuingWithNothingStoredPlaysTheFirstLevel) {
    FlowScene game(0);
    game.start();
    ApplicationService::Instance().ContinueGame();
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene1");
}

TEST(LevelFlow, ContinuingBeyondTheLastLevelPlaysTheLastLevel) {
    FlowScene game(0);
    // Written before start(), so that the service finds 12 when it reads its progress. Continuing
    // turns it into 9, and loading that level then overwrites the stored 12.
    game.store("LastLevel", 12);
    game.start();
    ApplicationService::Instance().ContinueGame();
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene9");
    EXPECT_EQ(game.stored("LastLevel"), 9);
}

// There is no level after the last: the way on from level 9 is home, and nothing past it is
// stored, so continuing later plays level 9.
TEST(LevelFlow, NextFromTheLastLevelGoesHomeAndStoresNothingPastIt) {
    FlowScene game(9);
    game.start();
    ApplicationService& app = ApplicationService::Instance();
    app.LevelStarted(9);
    app.LoadNextLevel();
    game.frame();
    EXPECT_EQ(game.sceneName(), "MainMenu");
    EXPECT_EQ(game.stored("LastLevel"), 9);
    EXPECT_EQ(game.stored("MaxEverPlayedLevel"), 9);
    app.ContinueGame();
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene9");
}

// However a level is reached (its controller reports its start), straight from the command
// line too, it is the one continuing resumes and the highest is raised to it; a scene that is
// no level stores nothing.
TEST(LevelFlow, EveryLevelStartIsStoredAsTheLastLevelPlayed) {
    FlowScene game(5);
    game.store("LastLevel", 2);
    game.store("MaxEverPlayedLevel", 3);
    game.start();
    ApplicationService::Instance().LevelStarted(5);
    EXPECT_EQ(game.stored("LastLevel"), 5);
    EXPECT_EQ(game.stored("MaxEverPlayedLevel"), 5);
    ApplicationService::Instance().LevelStarted(0);
    ApplicationService::Instance().LevelStarted(12);
    EXPECT_EQ(game.stored("LastLevel"), 5);
}

TEST(LevelFlow, TheLevelNumberComesFromTheSceneName) {
    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the braced entries convert to that type. The scenes differ in nothing but their names, so
    // the number has to come from the name, with 0 for a name without one.
    for (const auto& [name, number] : {std::pair{"Scene7", 7}, {"Scene12", 12}, {"MainMenu", 0}}) {
        FlowScene game;
        game.engine.setScene(std::make_unique<Scene>(name, 3));
        EXPECT_EQ(ApplicationService::Instance().GetLevelNumberFromName(), number) << name;
    }
}

}  // namespace
}  // namespace tam
