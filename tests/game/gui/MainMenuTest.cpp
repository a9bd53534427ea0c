/*
 * Drives the real main menu scene through its buttons, its title switch and the back key, and
 * checks what each does to the scene on screen, the stored values, the log and the addresses
 * opened. The fixture loads the assets once per test and gives the tests helpers that look objects
 * up by path. A click only calls the button, so a test then runs frames or seconds itself to let a
 * delayed effect such as a level load happen. Ways out of the game go through the grown-up gate,
 * which passGate answers while the gate is open.
 */
#include "game/gui/MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/files/SceneLoader.h"
#include "engine/os/PlatformActions.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/gui/FlowScene.h"
#include "game/gui/GatePass.h"
#include "game/gui/LevelChooser.h"
#include "game/services/Share.h"
#include "platform/gameservice/GameServiceHost.h"

namespace tam {
namespace {

using testing::FlowScene;
using testing::passGate;

// The game's own main menu and levels, loaded from the assets as the game loads them.
class MainMenuTest : public ::testing::Test {
  protected:
    // The build list must be registered before startMenu, which asks for its scene by name. The
    // log is kept off stderr because several tests provoke error lines on purpose.
    void SetUp() override {
        Log::setStderr(false);
        game.engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
        SceneLoader::registerBuildList(game.engine);
    }
    // Both settings are static and outlive the fixture, so they are reset here for the next test.
    void TearDown() override {
        PlatformActions::allowAddresses({});
        Log::setStderr(true);
    }
    // Builds a new menu scene on each call, so calling it again within a test is a second visit in
    // the same run.
    void startMenu() {
        game.engine.setScene(game.engine.scenes().build("MainMenu"));
        game.frame(2);
    }
    SceneObject& object(const std::string& path) {
        SceneObject* found = game.engine.scene()->findPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Reads the lever's position on each call, so a second tap aims at where the lever is by then.
    void tapTheSwitch() {
        const Vec3 lever = object("/titleSwitch/palka_k").node().position();
        game.press(lever);
        game.release(lever);
        game.frame();
    }
    // Runs no frame, so a test can look at the state between the click and its delayed effect.
    void click(const std::string& path) { object(path).getComponent<Button>()->click(); }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    // The reference is to the live field of the image; a test that compares before and after a tap
    // has to copy it.
    const std::string& titleImage() {
        return object("/MainMenu/title").getComponent<UiImage>()->image;
    }

    FlowScene game{0};
};

TEST_F(MainMenuTest, AFreshStartStoresTheLanguageAndSignsInOnALaterFrame) {
    startMenu();
    EXPECT_EQ(game.stored("Language"), "English");
    EXPECT_FALSE(shown("/MainMenu/loadingTxt"));
    EXPECT_TRUE(shown("/MainMenu/tapme"));
    EXPECT_TRUE(FlowScene::logged("PlayGamesPlatform DebugLogEnabled = true!"));
    game.frame(2);
    EXPECT_TRUE(ApplicationService::Instance().PlayGamesPlatformActivated);
    EXPECT_TRUE(FlowScene::logged("Authenticate True"));
}

TEST_F(MainMenuTest, TheSwitchFlipsTheTitleAndHidesTheHintForTheRun) {
    startMenu();
    const std::string first = titleImage();
    tapTheSwitch();
    EXPECT_NE(titleImage(), first);
    EXPECT_FALSE(shown("/MainMenu/tapme"));
    game.seconds(1);
    tapTheSwitch();
    EXPECT_EQ(titleImage(), first);
    // The menu scene is new but the hint stays hidden, so that state lives outside the scene; only
    // the restart clears it.
    startMenu();
    EXPECT_FALSE(shown("/MainMenu/tapme")) << "hidden on the next visit of the run";
    game.restart();
    startMenu();
    EXPECT_TRUE(shown("/MainMenu/tapme")) << "back after a restart";
}

// The hint pulses a little and comes back, so a child's eye goes to it.
TEST_F(MainMenuTest, TheHintPulsesWithinAFifthOfItsSize) {
    startMenu();
    // Both start outside the expected range, so the first frame sets them: a scale of 1 makes
    // smallest 1 and largest 1.
    float smallest = 2;
    float largest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game.frame();
        const float scale = object("/MainMenu/tapme").node().localScale.x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    // A hint standing still at 1 would fail here, so the upper bound alone does not pass the test.
    EXPECT_GT(largest, 1.1f);
    EXPECT_LE(largest, 1.2f);
    EXPECT_GE(smallest, 0.99f) << "back to its own size between pulses";
}

TEST_F(MainMenuTest, NewGameAndContinueLoadTheirLevels) {
    // Stored before the menu starts, so that Continue has level 5 to go to; New Game later
    // overwrites it with 1.
    game.store("LastLevel", 5);
    startMenu();
    click("/MainMenu/continue");
    EXPECT_TRUE(shown("/MainMenu/loadingTxt"));
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene5");
    startMenu();
    click("/MainMenu/newGame");
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene1");
    EXPECT_EQ(game.stored("LastLevel"), 1);
}

TEST_F(MainMenuTest, ALevelButtonLoadsItsLevelATenthOfASecondLater) {
    startMenu();
    click("/MainMenu/levels");
    // Outlasts the half second in which the chooser ignores taps.
    game.seconds(0.6);
    click("/MainMenu/levelChooser/l7");
    EXPECT_TRUE(shown("/MainMenu/loadingTxt"));
    EXPECT_EQ(game.sceneName(), "MainMenu");
    game.seconds(0.2);
    EXPECT_EQ(game.sceneName(), "Scene7");
    EXPECT_EQ(game.stored("LastLevel"), 7);
    EXPECT_FALSE(ApplicationService::Instance().GamePaused);
}

TEST_F(MainMenuTest, ATapInTheChoosersFirstHalfSecondIsIgnored) {
    startMenu();
    click("/MainMenu/levels");
    click("/MainMenu/levelChooser/l3");
    // No time passed between the two clicks. The 0.3 seconds outlast the tenth of a second a load
    // takes, so an accepted tap would show as Scene3 here.
    game.seconds(0.3);
    EXPECT_EQ(game.sceneName(), "MainMenu");
}

// Buttons whose names are not level numbers, or that carry an active lock, load nothing.
TEST_F(MainMenuTest, LockedOrMisnamedButtonsLoadNothing) {
    startMenu();
    click("/MainMenu/levels");
    // With the early-tap pause over, a refusal below can only come from the lock or the name.
    game.seconds(0.6);
    SceneObject& l2 = object("/MainMenu/levelChooser/l2");
    l2.createChild("lock");
    click("/MainMenu/levelChooser/l2");
    EXPECT_TRUE(FlowScene::logged("LevelChooser selectedBtn locked!"));
    EXPECT_TRUE(shown("/MainMenu/levelChooser"));
    object("/MainMenu/levelChooser/l4").setName("lx");
    click("/MainMenu/levelChooser/lx");
    game.seconds(0.3);
    EXPECT_EQ(game.sceneName(), "MainMenu");
    EXPECT_TRUE(FlowScene::loggedError("LevelChooser: the button \"lx\" names no level"));
}

TEST_F(MainMenuTest, BackClosesTheChooserWithoutQuittingAndQuitsWithNothingOpen) {
    startMenu();
    click("/MainMenu/levels");
    game.key(Key::Back);
    EXPECT_FALSE(shown("/MainMenu/levelChooser"));
    EXPECT_FALSE(game.engine.quitRequested());
    game.key(Key::Back);
    EXPECT_TRUE(game.engine.quitRequested());
}

TEST_F(MainMenuTest, TheAchievementsScreenListsTheFourLevelsAndClosesOnBack) {
    startMenu();
    click("/MainMenu/achievements");
    game.frame();
    const GameServiceHost* host = game.engine.scene()->findObjectOfType<GameServiceHost>();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->screenShown());
    EXPECT_EQ(LocalGameService::instance().achievements().size(), 4u);
    game.key(Key::Back);
    EXPECT_FALSE(host->screenShown());
    EXPECT_FALSE(game.engine.quitRequested());
}

TEST_F(MainMenuTest, RatingAndMoreGamesOpenOnlyTheReleasesStorePages) {
    startMenu();
    PlatformActions recorder;
    // Only a pointer to the local recorder is handed over, so it is taken back before the recorder
    // goes out of scope.
    PlatformActions::setCurrent(&recorder);
    click("/MainMenu/rate");
    passGate(game);
    click("/MainMenu/moreGames");
    passGate(game);
    PlatformActions::setCurrent(nullptr);
    const ReleaseValues::Stores stores;
    const std::string appName = game.engine.scene()->findObjectOfType<MainMenu>()->AppName;
    EXPECT_EQ(recorder.openedAddresses(),
              (std::vector<std::string>{stores.googleAppPagePrefix + appName,
                                        stores.googleDeveloperPage}));
}

TEST_F(MainMenuTest, AnAppNameThatIsNoIdentifierOpensNothing) {
    // Does not use startMenu, because the name has to be replaced before the scene runs its first
    // frame.
    game.engine.setScene(game.engine.scenes().build("MainMenu"));
    game.engine.scene()->findObjectOfType<MainMenu>()->AppName = "x&evil=https://elsewhere";
    game.frame(2);
    PlatformActions recorder;
    PlatformActions::setCurrent(&recorder);
    click("/MainMenu/rate");
    EXPECT_FALSE(GrownUpGate::Instance->Visible()) << "nothing to guard";
    PlatformActions::setCurrent(nullptr);
    EXPECT_TRUE(recorder.openedAddresses().empty());
    EXPECT_TRUE(FlowScene::loggedError("main menu: the app name"));
}

TEST_F(MainMenuTest, SharingWithoutAWindowIsLoggedAndPlayGoesOn) {
    startMenu();
    click("/MainMenu/share");
    passGate(game);
    EXPECT_TRUE(FlowScene::loggedError("share: there is no send action here"));
    game.frame();
    EXPECT_EQ(game.sceneName(), "MainMenu");
}

// Every button and toggle of the menu and of a level's toolbar and forms names an operation
// that its target has, so no tap ends in an error line.
TEST_F(MainMenuTest, EveryControlOfTheMenuAndTheLevelFormsIsBoundToARealOperation) {
    for (const char* name : {"MainMenu", "Scene1", "Scene2"}) {
        game.engine.setScene(game.engine.scenes().build(name));
        int bindings = 0;
        game.engine.scene()->forEachObject([&](SceneObject& o) {
            std::vector<const Binding*> list;
            if (const Button* b = o.getComponent<Button>()) {
                for (const Binding& binding : b->onClick) {
                    list.push_back(&binding);
                }
            }
            if (const Toggle* t = o.getComponent<Toggle>()) {
                for (const Binding& binding : t->onValueChanged) {
                    list.push_back(&binding);
                }
            }
            for (const Binding* binding : list) {
                ++bindings;
                const SceneObject* target = binding->target.get();
                // A failed ASSERT returns from the lambda only: the rest of this object is skipped
                // and the walk goes on to the next one.
                ASSERT_NE(target, nullptr) << o.path() << " " << binding->method;
                // Splits at the first dot, so "A.b" gives type "A" and operation "b". Without a
                // dot, find returns npos and npos + 1 wraps to 0, so both parts are the whole
                // string.
                const std::string type = binding->method.substr(0, binding->method.find('.'));
                const std::string op = binding->method.substr(binding->method.find('.') + 1);
                bool found = false;
                for (const auto& component : target->components()) {
                    const TypeInfo* info =
                        ComponentRegistry::instance().find(component->typeName());
                    // The type and the operation must match on the same component. The check of
                    // info comes before its use, since a type may not be found in the registry.
                    found |= component->typeName() == type && info && info->operation(op);
                }
                EXPECT_TRUE(found) << name << ": " << o.path() << " → " << binding->method;
            }
        });
        // Keeps the test from passing on a scene in which the walk found no bindings to check.
        EXPECT_GT(bindings, 10) << name;
    }
}

}  // namespace
}  // namespace tam
