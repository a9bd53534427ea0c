// The whole way through the game as a child takes it, headless through the built game: from the
// main menu into the levels and back, with the stored settings file read after each of two runs
// on the same data folder. Levels are checked by scene and build position only.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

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
    // The toolbar moves on like any other way into a level: the level reached is stored.
    expectScene(run.dump("level2.json"), "Scene2", 2);
    EXPECT_EQ(run.dump("level2.json")["prefs"]["LastLevel"], 2);
    const GameState paused(run.dump("paused.json"));
    EXPECT_TRUE(paused.active("/4 - Infrastructure/ui/Forms/pauseForm"));
    const GameState closed(run.dump("settings_closed.json"));
    EXPECT_FALSE(closed.active("/4 - Infrastructure/ui/Forms/settingsForm"));
    EXPECT_TRUE(closed.active("/4 - Infrastructure/ui/Forms/pauseForm"))
        << "settings opened over it";
    expectScene(run.dump("home.json"), "MainMenu", 0);
    expectScene(run.dump("continued.json"), "Scene2", 2);  // where the child left off

    const Json afterFirst = storedSettings(data);
    EXPECT_EQ(afterFirst["LastLevel"], 2);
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

// The animated sky switched off on the menu's settings form stops there at once, and stays
// stopped in the levels and in the next run.
TEST(FlowPlay, TheSkySwitchedOffInTheMenuStaysStillInTheLevelsAndTheNextRun) {
    PlayRun run;
    const std::string data = "--data-dir '" + run.folder("data") + "'";
    const std::string script = run.write("sky.txt", R"(seconds 1
click "/MainMenu/settings"
wait 3
click "/MainMenu/settingsForm/settingsPanel/Other/useParticles"
wait 2
click "/MainMenu/settingsForm/settingsPanel/PlayButton"
wait 3
dump menu.json
click "/MainMenu/newGame"
seconds 1
click "/4 - Infrastructure/ui/hud/toolbar/next"
seconds 1
key Escape
wait 3
key Escape
wait 3
dump level2.json
)");
    ASSERT_TRUE(run.playScene("MainMenu", script, data)) << run.output();
    const std::string look = run.write("look.txt", "seconds 1\ndump level3.json\n");
    ASSERT_TRUE(run.play(3, look, data)) << run.output();
    for (const auto& [dump, root] : {std::tuple{"menu.json", ""},
                                     {"level2.json", "/4 - Infrastructure"},
                                     {"level3.json", "/4 - Infrastructure"}}) {
        const GameState state(run.dump(dump));
        ASSERT_TRUE(state.valid()) << dump;
        EXPECT_FALSE(state.active(std::string(root) + "/sky/snow")) << dump;
        EXPECT_FALSE(state.active(std::string(root) + "/sky/clouds")) << dump;
    }
}

// The `type` component of the nearest of `path` and its ancestors that has one, else null.
Json nearestComponent(const GameState& state, const std::string& path, const std::string& type) {
    for (std::string parent = path; !parent.empty(); parent.resize(parent.rfind('/'))) {
        const Json& component = GameState::componentOf(state.object(parent), type);
        if (component.is_object()) {
            return component;
        }
    }
    return nullptr;
}

// The scale of the canvas that draws `object`.
float canvasFactorOf(const GameState& state, const std::string& path) {
    const Json scaler = nearestComponent(state, path, "CanvasScaler");
    return scaler.is_object() ? float(scaler["scaleFactor"]) : 1;
}

// Every button that shows (the shades behind the forms aside) lies whole on the screen, so a
// finger can reach it.
void expectEveryButtonOnScreen(const GameState& state, int screenWidth, int screenHeight) {
    ASSERT_TRUE(state.valid());
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    int buttons = 0;
    for (const Json& o : state.objects()) {
        const Json& button = GameState::componentOf(o, "Button");
        if (!button.is_object() || !GameState::activeOf(o) || o["name"] == "shade") {
            continue;
        }
        ++buttons;
        const std::string path = o["path"];
        const float factor = canvasFactorOf(state, path);
        const float halfWidth = float(button["size"][0]) * factor / 2;
        const float halfHeight = float(button["size"][1]) * factor / 2;
        const float x = GameState::coordinate(o, "screen", 0);
        const float y = GameState::coordinate(o, "screen", 1);
        EXPECT_TRUE(x - halfWidth >= -0.5f && x + halfWidth <= width + 0.5f &&
                    y - halfHeight >= -0.5f && y + halfHeight <= height + 0.5f)
            << path << " at " << x << "," << y << " leaves the " << width << "x" << height
            << " screen";
    }
    EXPECT_GT(buttons, 3);
}

// Every piece, slot and board button a finger can take, the menu's title switch too (anything
// with a collider that is not on a canvas, at least `atLeast` of them), has its centre on the
// screen.
void expectTheWorldOnScreen(const GameState& state, int screenWidth, int screenHeight,
                            int atLeast) {
    ASSERT_TRUE(state.valid());
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    int taken = 0;
    for (const Json& o : state.objects()) {
        const std::string path = o["path"];
        if (!GameState::activeOf(o) || !GameState::componentOf(o, "BoxCollider2D").is_object() ||
            nearestComponent(state, path, "Canvas").is_object()) {
            continue;
        }
        ++taken;
        const float x = GameState::coordinate(o, "screen", 0);
        const float y = GameState::coordinate(o, "screen", 1);
        EXPECT_TRUE(x >= 0 && x <= width && y >= 0 && y <= height)
            << path << " at " << x << "," << y << " is off the " << width << "x" << height
            << " screen";
    }
    EXPECT_GE(taken, atLeast);
}

// On a wide, a narrow and a tall screen the menu, the toolbar and the pause form stay whole.
TEST(FlowPlay, TheMenuTheToolbarAndTheFormsStayOnScreensOfEveryShape) {
    for (const auto& [width, height] :
         {std::tuple{1024, 768}, {800, 600}, {1280, 720}, {1920, 1080}, {768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::string size = "--size " + std::to_string(width) + "x" + std::to_string(height);
        PlayRun menu;
        const std::string look = menu.write("look.txt", "wait 2\ndump menu.json\n");
        ASSERT_TRUE(menu.playScene("MainMenu", look, size)) << menu.output();
        expectEveryButtonOnScreen(GameState(menu.dump("menu.json")), width, height);
        expectTheWorldOnScreen(GameState(menu.dump("menu.json")), width, height, 1);

        PlayRun level;
        const std::string pause = level.write(
            "pause.txt", "wait 2\ndump level.json\nkey Escape\nwait 30\ndump paused.json\n");
        ASSERT_TRUE(level.play(1, pause, size)) << level.output();
        expectEveryButtonOnScreen(GameState(level.dump("level.json")), width, height);
        expectEveryButtonOnScreen(GameState(level.dump("paused.json")), width, height);
    }
}

// A tall screen shows the whole board of every level, with room above and below; a wide one
// shows more sky at the sides.
TEST(FlowPlay, EveryLevelsBoardStaysWholeOnTallAndWideScreens) {
    for (const auto& [width, height] : {std::tuple{768, 1024}, {1920, 1080}}) {
        for (int level = 1; level <= 9; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " on " + std::to_string(width) + "x" +
                         std::to_string(height));
            PlayRun run;
            const std::string look = run.write("look.txt", "wait 2\ndump board.json\n");
            ASSERT_TRUE(run.play(level, look,
                                 "--size " + std::to_string(width) + "x" + std::to_string(height)))
                << run.output();
            expectTheWorldOnScreen(GameState(run.dump("board.json")), width, height, 4);
        }
    }
}

}  // namespace
}  // namespace tam
