// The whole way through the game as a child takes it, headless through the built game: from the
// main menu into the levels and back, with the stored settings file read after each of two runs
// on the same data folder. Levels are checked by scene and build position only.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "play/GameState.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::GameState;
using testing::PlayRun;
using Json = GameState::Json;

void expectScene(const Json& dump, const std::string& name, int buildIndex) {
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"]["name"], name);
    EXPECT_EQ(dump["scene"]["buildIndex"], buildIndex);
}

Json storedSettings(const std::string& dataDir) {
    std::ifstream in(dataDir + "/settings.json");
    return Json::parse(in, nullptr, false);
}

TEST(FlowPlay, FromTheMenuThroughTheLevelsAndBackWithProgressKeptAcrossRuns) {
    PlayRun run;
    const std::string data = run.folder("data");
    ASSERT_TRUE(run.playScene("MainMenu", "flow_first_run.txt", "--data-dir '" + data + "'"))
        << run.output();
    expectScene(run.dump("menu.json"), "MainMenu", 0);
    EXPECT_EQ(run.dump("menu.json")["prefs"]["Language"], "English");
    expectScene(run.dump("level1.json"), "Scene1", 1);
    EXPECT_EQ(run.dump("level1.json")["prefs"]["LastLevel"], 1);
    // The toolbar moves on without storing anything.
    expectScene(run.dump("level2.json"), "Scene2", 2);
    EXPECT_EQ(run.dump("level2.json")["prefs"]["LastLevel"], 1);
    const GameState paused(run.dump("paused.json"));
    EXPECT_TRUE(paused.active("/4 - Infrastructure/ui/Forms/pauseForm"));
    const GameState closed(run.dump("settings_closed.json"));
    EXPECT_FALSE(closed.active("/4 - Infrastructure/ui/Forms/settingsForm"));
    EXPECT_TRUE(closed.active("/4 - Infrastructure/ui/Forms/pauseForm"))
        << "settings opened over it";
    expectScene(run.dump("home.json"), "MainMenu", 0);
    expectScene(run.dump("continued.json"), "Scene1", 1);

    const Json afterFirst = storedSettings(data);
    EXPECT_EQ(afterFirst["LastLevel"], 1);
    EXPECT_EQ(afterFirst["DifficultyLevel"], 1) << "normal was chosen on the settings form";
    EXPECT_EQ(afterFirst["UseDynamicBackgrounds"], 1);
    EXPECT_EQ(afterFirst["EverShownToUser"], 1);

    ASSERT_TRUE(run.playScene("MainMenu", "flow_second_run.txt", "--data-dir '" + data + "'"))
        << run.output();
    const GameState chosen(run.dump("chosen.json"));
    EXPECT_TRUE(chosen.active("/MainMenu/loadingTxt")) << "the loading label shows at once";
    expectScene(run.dump("level7.json"), "Scene7", 7);
    const Json afterSecond = storedSettings(data);
    EXPECT_EQ(afterSecond["LastLevel"], 7);
    EXPECT_EQ(afterSecond["MaxEverPlayedLevel"], 7);
    EXPECT_EQ(afterSecond["DifficultyLevel"], 1) << "kept from the first run";
}

// One back press acts once, on the topmost thing open; with nothing open it pauses a level
// and quits the menu.
TEST(FlowPlay, OneBackPressActsOnceOnTheTopmostForm) {
    PlayRun run;
    const std::string script = run.write("back.txt", R"(seconds 1
key Escape
wait 2
dump paused.json
key Escape
wait 2
dump resumed.json
key Escape
wait 2
click "/4 - Infrastructure/ui/Forms/pauseForm/settings"
wait 2
key Escape
wait 2
dump settings_closed.json
)");
    ASSERT_TRUE(run.play(1, script)) << run.output();
    const std::string pause = "/4 - Infrastructure/ui/Forms/pauseForm";
    EXPECT_TRUE(GameState(run.dump("paused.json")).active(pause));
    EXPECT_FALSE(GameState(run.dump("resumed.json")).active(pause));
    const GameState closed(run.dump("settings_closed.json"));
    EXPECT_FALSE(closed.active("/4 - Infrastructure/ui/Forms/settingsForm"));
    EXPECT_TRUE(closed.active(pause));

    PlayRun menu;
    const std::string chooser = menu.write("chooser.txt", R"(seconds 1
click "/MainMenu/levels"
wait 2
key Escape
wait 2
dump closed.json
)");
    ASSERT_TRUE(menu.playScene("MainMenu", chooser)) << menu.output();
    const GameState closedChooser(menu.dump("closed.json"));
    EXPECT_FALSE(closedChooser.active("/MainMenu/levelChooser"));
    expectScene(menu.dump("closed.json"), "MainMenu", 0);
}

}  // namespace
}  // namespace tam
