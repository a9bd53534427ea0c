// The end of a level and the progress a child keeps, played through the built game: a solved
// level is celebrated (chime, the next button pulsing, the level-finished form a moment later)
// and rewarded only when it was solved; every level start is what "continue" resumes; nothing
// past the last level is ever stored.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using namespace tam::testing;
using Json = GameState::Json;

constexpr const char* kNext = "/4 - Infrastructure/ui/hud/toolbar/next";
constexpr const char* kFinishedForm = "/4 - Infrastructure/ui/Forms/levelFinishedForm";

Json storedIn(const std::string& dataDir, const std::string& file) {
    std::ifstream in(dataDir + "/" + file);
    return Json::parse(in, nullptr, false);
}

std::string dataDir(const PlayRun& run) {
    return "--data-dir '" + run.folder("data") + "'";
}

// From the menu (where the player signs in), level 1 built and solved: the chime sounds, the
// next button pulses and the level-finished form opens within three seconds with its cheer;
// the level's achievement is reached, its star kept and level 2 is the one to continue with.
TEST(LevelEndPlay, ASolvedLevelIsCelebratedCountedAndKept) {
    PlayRun run;
    const std::string script = run.write("first_level.txt", R"(seconds 1
click "/MainMenu/newGame"
seconds 1
)" + readScript("level1_solve.txt") + R"(seconds 2
dump finished.json
screenshot finished.png
click "/4 - Infrastructure/ui/Forms/levelFinishedForm/home"
seconds 1
click "/MainMenu/levels"
seconds 1
dump chooser.json
)");
    ASSERT_TRUE(run.playScene("MainMenu", script, dataDir(run))) << run.output();
    const GameState solved(run.dump("level1_solved.json"));
    const GameState finished(run.dump("finished.json"));
    ASSERT_TRUE(solved.valid() && finished.valid()) << run.output();

    EXPECT_EQ(solved.field(kGameManager, "GameManager", "AllLoopsClosedOnce"), true);
    const std::vector<int> chimes = finished.playedAt("level_chime");
    ASSERT_EQ(chimes.size(), 1u);
    EXPECT_EQ(solved.field(kNext, "Scaler", "enabled"), true) << "the way on pulses";
    EXPECT_TRUE(finished.active(kFinishedForm));
    const std::vector<int> cheers = finished.playedAt("cheer");
    ASSERT_EQ(cheers.size(), 1u);
    EXPECT_GE(cheers[0] - chimes[0], 80) << "the child looks at the lit circuit first";
    EXPECT_LE(cheers[0] - chimes[0], 3 * 60) << "the form comes within three seconds";
    EXPECT_TRUE(finished.played("bowl_show"));

    EXPECT_EQ(run.dump("finished.json")["prefs"]["LastLevel"], 2);
    EXPECT_EQ(run.dump("finished.json")["prefs"]["SolvedLevels"], 1 << 1);
    EXPECT_EQ(storedIn(run.folder("data"), "achievements.json")["achievement_first_light"], 1)
        << "level 1's achievement is reached";

    const GameState chooser(run.dump("chooser.json"));
    ASSERT_TRUE(chooser.valid()) << run.output();
    EXPECT_TRUE(chooser.active("/MainMenu/levelChooser/l1/star"));
    EXPECT_FALSE(chooser.active("/MainMenu/levelChooser/l2/star"));
}

// A grown-up's test key opens the form on an unsolved board: it gives nothing and stores
// nothing; the level start alone is kept.
TEST(LevelEndPlay, KeyFOnAnUnsolvedLevelStoresNothing) {
    PlayRun run;
    const std::string script = run.write("key_f.txt", R"(seconds 1
key F
seconds 1
dump opened.json
)");
    ASSERT_TRUE(run.play(3, script, "--test-keys " + dataDir(run))) << run.output();
    const GameState opened(run.dump("opened.json"));
    ASSERT_TRUE(opened.valid()) << run.output();
    EXPECT_TRUE(opened.active(kFinishedForm));
    EXPECT_EQ(run.dump("opened.json")["prefs"]["LastLevel"], 3);
    EXPECT_TRUE(run.dump("opened.json")["prefs"]["SolvedLevels"].is_null());
    EXPECT_FALSE(opened.played("level_chime"));
}

// The toolbar's next twice, then the game started again: "continue" resumes level 3. A level
// started straight from the command line is kept the same way.
TEST(LevelEndPlay, ContinueResumesTheLevelLastStartedHoweverItWasReached) {
    PlayRun run;
    const std::string onward = run.write("onward.txt", R"(seconds 1
click "/MainMenu/newGame"
seconds 1
click ")" + std::string(kNext) + R"("
seconds 1
click ")" + std::string(kNext) + R"("
seconds 1
dump third.json
)");
    const std::string resume = run.write("resume.txt", R"(seconds 1
click "/MainMenu/continue"
seconds 1
dump resumed.json
)");
    ASSERT_TRUE(run.playScene("MainMenu", onward, dataDir(run))) << run.output();
    EXPECT_EQ(run.dump("third.json")["scene"]["name"], "Scene3");
    ASSERT_TRUE(run.playScene("MainMenu", resume, dataDir(run))) << run.output();
    EXPECT_EQ(run.dump("resumed.json")["scene"]["name"], "Scene3");

    const std::string wait = run.write("wait.txt", "seconds 1\n");
    ASSERT_TRUE(run.play(6, wait, dataDir(run))) << run.output();
    ASSERT_TRUE(run.playScene("MainMenu", resume, dataDir(run))) << run.output();
    EXPECT_EQ(run.dump("resumed.json")["scene"]["name"], "Scene6");
    EXPECT_EQ(storedIn(run.folder("data"), "settings.json")["MaxEverPlayedLevel"], 6);
}

// Level 9 unsolved: the pause form's hidden button opens the level-finished form, which
// stores nothing; the pause form's next goes home. Nothing past level 9 is ever stored.
TEST(LevelEndPlay, NoWayOutOfTheLastLevelStoresAnythingPastIt) {
    PlayRun run;
    const std::string script = run.write("last.txt", R"(seconds 1
key Escape
wait 30
tap "/4 - Infrastructure/ui/Forms/pauseForm/finishLevel"
wait 5
tap "/4 - Infrastructure/ui/Forms/pauseForm/finishLevel"
wait 5
tap "/4 - Infrastructure/ui/Forms/pauseForm/finishLevel"
seconds 1
dump hidden.json
key Escape
wait 5
key Escape
wait 30
tap "/4 - Infrastructure/ui/Forms/pauseForm/nextLevel"
seconds 1
dump next.json
)");
    ASSERT_TRUE(run.play(9, script, dataDir(run))) << run.output();
    const GameState hidden(run.dump("hidden.json"));
    const GameState next(run.dump("next.json"));
    ASSERT_TRUE(hidden.valid() && next.valid()) << run.output();
    EXPECT_TRUE(hidden.active(kFinishedForm));
    EXPECT_EQ(run.dump("hidden.json")["prefs"]["LastLevel"], 9);
    EXPECT_EQ(run.dump("next.json")["scene"]["name"], "MainMenu");
    const Json stored = storedIn(run.folder("data"), "settings.json");
    EXPECT_EQ(stored["LastLevel"], 9);
    EXPECT_EQ(stored["MaxEverPlayedLevel"], 9);
}

}  // namespace
}  // namespace tam
