#include "game/gui/PuzzleHud.h"

#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "game/circuit/GameManager.h"
#include "game/gui/FlowScene.h"
#include "game/gui/HUD.h"
#include "platform/logviewer/LogViewer.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::FlowScene;

// A level with the toolbar, the display, the level controller, the ads and a form host (with
// no forms), which makes the level the current one and gives the back key to what is open.
void addToolbar(Scene& scene) {
    scene.create("hud").addComponent<Forms>();
    scene.create("AdsController").addComponent<AdsController>();
    scene.create("GameManager").addComponent<GameManager>();
    SceneObject& toolbar = scene.create("toolbar");
    toolbar.addComponent<PuzzleHud>();
    scene.create("showAdvInfoChb").addComponent<Toggle>();
    SceneObject& display = scene.create("display");
    display.addComponent<HUD>();
    // Nothing here hands the labels to the HUD, yet the display test reads its levelName, so keep
    // these names and their place under the display.
    display.createChild("levelNameLbl").addComponent<UiText>();
    display.createChild("timeLbl").addComponent<UiText>();
    scene.create("logViewer").addComponent<LogViewer>();
}

// The level the press is made in, the build index expected after it (0 is the menu) and whether
// the press leaves a banner showing.
struct NextCase {
    int from;
    int to;
    bool banner;
};

class ToolbarNext : public ::testing::TestWithParam<NextCase> {};

// Next goes on while there is a level after this one and home from the last; the banner shows
// from the third level on. A level reached is loaded like any other: it is the current and the
// last level played, and it runs.
TEST_P(ToolbarNext, GoesToTheNextLevelOrHome) {
    const NextCase& c = GetParam();
    FlowScene game(c.from, addToolbar);
    game.start();
    ApplicationService& app = ApplicationService::Instance();
    EXPECT_EQ(app.Progress.CurrentLevel, c.from) << "the level started is the current one";
    PuzzleHud::Instance->OnNextLevel();
    EXPECT_EQ(AdsController::banner() != nullptr, c.banner);
    game.frame();
    EXPECT_EQ(game.engine.scene()->buildIndex(), c.to);
    EXPECT_FALSE(app.GamePaused);
    EXPECT_EQ(game.engine.time().timeScale, 1);
    if (c.to != 0) {
        EXPECT_EQ(app.Progress.CurrentLevel, c.to);
        EXPECT_EQ(game.stored("LastLevel"), c.to);
    } else {
        EXPECT_EQ(game.stored("LastLevel"), c.from)
            << "the level started was stored, and home stores nothing more";
    }
}

INSTANTIATE_TEST_SUITE_P(Toolbar, ToolbarNext,
                         ::testing::Values(NextCase{1, 2, false}, NextCase{2, 3, false},
                                           NextCase{3, 4, true}, NextCase{8, 9, true},
                                           NextCase{9, 0, false}),
                         [](const auto& next) {
                             const NextCase& c = next.param;
                             return "From" + std::to_string(c.from) +
                                    (c.to == 0 ? std::string("Home") : "To" + std::to_string(c.to));
                         });

TEST(Toolbar, PreviousFromTheFirstLevelIsTheMenu) {
    FlowScene game(1, addToolbar);
    game.start();
    PuzzleHud::Instance->OnPrevLevel();
    game.frame();
    EXPECT_EQ(game.sceneName(), "MainMenu");
}

// Previous, then the reload button of a form: the level reloaded is the one on screen.
TEST(Toolbar, PreviousMakesTheLevelOnScreenTheOneAFormReloads) {
    FlowScene game(4, addToolbar);
    game.start();
    PuzzleHud::Instance->OnPrevLevel();
    game.frame();
    ASSERT_EQ(game.sceneName(), "Scene3");
    EXPECT_EQ(game.stored("LastLevel"), 3);
    ApplicationService::Instance().ReloadLevel();
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene3");
}

TEST(Toolbar, TheAdvancedInformationToggleReachesTheLevel) {
    FlowScene game(1, addToolbar);
    game.start();
    Toggle& toggle = *game.scene().find("showAdvInfoChb")->getComponent<Toggle>();
    EXPECT_TRUE(toggle.isOn());
    // Changes the value without calling the toggle's handlers, so only the OnShowAdvInfo call
    // below can carry it to the GameManager.
    toggle.setIsOnWithoutNotify(false);
    PuzzleHud::Instance->OnShowAdvInfo();
    EXPECT_FALSE(GameManager::Instance->ShowAdvInfo);
}

// The fourth press asks the grown-up gate (GrownUpGateTest plays it through); a scene without
// one shows neither the banner nor the log.
TEST(Toolbar, TheShowAdButtonAsksTheGrownUpGateFromItsFourthPress) {
    FlowScene game(1, addToolbar);
    game.start();
    const LogViewer& viewer = *game.scene().findObjectOfType<LogViewer>();
    for (int press = 1; press <= 3; ++press) {
        PuzzleHud::Instance->OnShowAd();
    }
    EXPECT_FALSE(FlowScene::loggedError("grown-up gate"));
    PuzzleHud::Instance->OnShowAd();
    EXPECT_TRUE(FlowScene::loggedError("grown-up gate: the scene has none"));
    EXPECT_EQ(AdsController::banner(), nullptr);
    EXPECT_FALSE(viewer.shown());
}

TEST(Display, ShowsTheLevelOfTheSceneNameColouredByDifficulty) {
    FlowScene game(1, addToolbar);
    // The name says 4 and the build index 6, so a label of "4" can only come from the name. This
    // scene replaces the one FlowScene filled, so it needs its own toolbar and display.
    game.engine.setScene(std::make_unique<Scene>("Scene4", 6));
    addToolbar(*game.engine.scene());
    game.frame(2);
    const UiText& label = *game.engine.scene()->findObjectOfType<HUD>()->levelName;
    EXPECT_EQ(label.text, "4");
    EXPECT_EQ(label.color, HUD::EasyColour);
    // One frame is enough for the new colour; the scene is not built again.
    GameSettings::Instance().SetDifficultyLevel(Difficulty::Normal);
    game.frame();
    EXPECT_EQ(label.color, HUD::NormalColour);
}

}  // namespace
}  // namespace tam
