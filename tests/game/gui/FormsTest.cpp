/*
 * Drives a level's five forms in scenes built in code and checks what opens, what closes and what
 * is stored. FlowScene calls addLevelForms for the first scene and for those the game switches to,
 * so a test can go on after a level change. Once start() has run, the tests reach the forms
 * through Forms::Instance and set the solved flag on GameManager::Instance. They act by key, by
 * calling a form's handler or by letting frames pass, then read active flags, the time scale, logs
 * and prefs. Tests about stored progress build their own FlowScene, because those values have to
 * be stored before start().
 */
#include "game/gui/Forms.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "game/circuit/GameManager.h"
#include "game/gui/FlowScene.h"
#include "game/gui/GameFinishedFrom.h"
#include "game/gui/GameOverForm.h"
#include "game/gui/LevelFinishedForm.h"
#include "game/gui/PauseForm.h"
#include "game/gui/SettingsForm.h"
#include "game/gui/SettingsPanel.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::FlowScene;

// Returns the component, not the object; a caller that wants to add children gets back to the
// object with object(), as the level-finished form does for its labels.
template <class T>
T& addForm(SceneObject& canvas, const char* name) {
    SceneObject& form = canvas.createChild(name);
    form.addComponent<FadeGroup>();
    return form.addComponent<T>();
}

Toggle& addToggle(SceneObject& parent, const char* name) {
    return parent.createChild(name).addComponent<Toggle>();
}

// A level's controller, which makes the level the current one, its host, its forms canvas and
// the five forms, with a settings panel inside the settings form.
void addLevelForms(Scene& scene) {
    scene.create("GameManager").addComponent<GameManager>();
    SceneObject& host = scene.create("hud");
    host.addComponent<Canvas>();
    host.addComponent<CanvasScaler>();
    host.addComponent<Forms>();
    SceneObject& canvas = scene.create("Forms");
    canvas.addComponent<Canvas>();
    canvas.addComponent<CanvasScaler>();
    // The names matter: the host looks its forms up by them and logs an error for one it cannot
    // find, which AMissingFormIsNamedAndTheOthersStillWork brings about by renaming gameOverForm.
    addForm<PauseForm>(canvas, "pauseForm");
    addForm<GameOverForm>(canvas, "gameOverForm");
    SceneObject& finished = addForm<LevelFinishedForm>(canvas, "levelFinishedForm").object();
    for (const char* result : {"KilledEnemiesValue", "TimeSpendValue"}) {
        SceneObject& label = finished.createChild(result);
        label.addComponent<UiText>();
        label.createChild("center");
    }
    addForm<GameFinishedFrom>(canvas, "gameFinishedForm");
    // Built by hand rather than with addForm, so this form has no FadeGroup.
    SceneObject& settings = canvas.createChild("settingsForm");
    settings.addComponent<SettingsForm>();
    SceneObject& panel = settings.createChild("settingsPanel");
    panel.addComponent<SettingsPanel>();
    // Nothing here assigns the panel's difficultyNormal and difficultyEasy, so the names and the
    // nesting of these children are what ties the toggles to the panel. The tests also find the
    // two buttons by name.
    addToggle(panel.createChild("Other"), "useParticles");
    SceneObject& difficulty = panel.createChild("Difficulty");
    addToggle(difficulty, "normal");
    addToggle(difficulty, "easy");
    panel.createChild("BackButton");
    panel.createChild("PlayButton");
}

// Plays level 2. The game is a member, so each test gets a new one, and SetUp starts it before the
// test body runs. host() dereferences Forms::Instance without a check and is meant for use after
// that start.
class FormsTest : public ::testing::Test {
  protected:
    FlowScene game{2, addLevelForms};
    void SetUp() override { game.start(); }
    Forms& host() { return *Forms::Instance; }
    bool open(const Ref<PauseBaseForm>& form) { return form->object().activeSelf(); }
};

TEST_F(FormsTest, EveryFormStartsHiddenAndTheLevelIsTheCurrentOne) {
    const BaseForm* forms[] = {host().pauseForm.get(), host().gameOverForm.get(),
                               host().levelFinishedForm.get(), host().gameFinishedForm.get(),
                               host().settingsForm.get()};
    for (const BaseForm* form : forms) {
        // ASSERT rather than EXPECT, since the next line dereferences the pointer.
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->object().activeSelf()) << form->object().name();
    }
    // No progress was stored beforehand, so the 2 comes from the scene being played.
    EXPECT_EQ(ApplicationService::Instance().Progress.CurrentLevel, 2);
}

TEST_F(FormsTest, ThePauseFormStopsTimeAndFadesInWhileTimeStandsStill) {
    host().Pause();
    const FadeGroup* fade = host().pauseForm->object().getComponent<FadeGroup>();
    EXPECT_EQ(fade->alpha, 0);
    EXPECT_EQ(game.engine.time().timeScale, 0);
    EXPECT_TRUE(ApplicationService::Instance().GamePaused);
    // 20 frames are a third of a second at 60 frames a second. The time scale is 0 throughout, so
    // a fade that ran on scaled time would still be at 0 here.
    game.frame(20);
    EXPECT_NEAR(fade->alpha, 1, 1e-4);
    // Hiding gives time back at once: the two checks below run without a frame in between.
    host().pauseForm->Hide();
    EXPECT_EQ(game.engine.time().timeScale, 1);
    EXPECT_FALSE(ApplicationService::Instance().GamePaused);
}

// One back press acts once, on the topmost thing open.
TEST_F(FormsTest, BackOpensThePauseFormAndTheNextBackClosesIt) {
    // key() runs one frame with the key pressed and one with it released, so a press handled
    // twice, by the form and again by the host, would show up in the checks.
    game.key(Key::Back);
    EXPECT_TRUE(open(host().pauseForm));
    game.key(Key::Back);
    EXPECT_FALSE(open(host().pauseForm)) << "closed, not closed and opened again";
    EXPECT_EQ(game.engine.time().timeScale, 1);
}

TEST_F(FormsTest, BackClosesTheSettingsFormAndLeavesThePauseFormBeneath) {
    host().Pause();
    static_cast<PauseForm&>(*host().pauseForm).Settings();
    game.key(Key::Back);
    EXPECT_FALSE(host().settingsForm->object().activeSelf());
    EXPECT_TRUE(open(host().pauseForm));
    EXPECT_TRUE(game.engine.prefs().hasKey("DifficultyLevel")) << "closing stores the settings";
}

TEST_F(FormsTest, BackDoesNothingOverAFormThatKeepsItselfOpen) {
    host().GameOver();
    game.key(Key::Back);
    // Two things are checked: the form on top stays, and the press does not reach past it to open
    // the pause form.
    EXPECT_TRUE(open(host().gameOverForm));
    EXPECT_FALSE(open(host().pauseForm));
}

// The keys F, O and G open the end forms only in a run started with --test-keys: a child at a
// keyboard gets no reward and no "Oops!" without play.
TEST_F(FormsTest, TheTestKeysOpenTheEndFormsOnlyWhenTheRunSwitchedThemOn) {
    // The member pointer lets a row name a field of Forms; host().*c.form then picks that field
    // from the live instance.
    struct Case {
        Key key;
        Ref<PauseBaseForm> Forms::*form;
    } const cases[] = {{Key::F, &Forms::levelFinishedForm},
                       {Key::O, &Forms::gameOverForm},
                       {Key::G, &Forms::gameFinishedForm}};
    for (const Case& c : cases) {
        const PauseBaseForm& form = *(host().*c.form);
        game.engine.input().setTestKeys(false);
        game.key(c.key);
        // Longer than the half second an end form may wait after the level's start, so a form
        // still hidden here is really refused and not merely late.
        game.seconds(0.6);
        EXPECT_FALSE(form.object().activeSelf()) << form.object().name() << " without test keys";
        game.engine.input().setTestKeys(true);
        game.key(c.key);
        game.seconds(0.6);
        EXPECT_TRUE(form.object().activeSelf()) << form.object().name() << " with test keys";
        (host().*c.form)->Hide();
        game.frame();
    }
}

TEST_F(FormsTest, KeyFOpensTheLevelEndHalfASecondAfterTheLevelStarted) {
    game.engine.input().setTestKeys(true);
    game.key(Key::F);
    EXPECT_FALSE(open(host().levelFinishedForm));
    // seconds(0.5) is 30 frames, and key() has already run 2, so at least 32 frames, about 0.53 s,
    // have passed. The key is not pressed again: the early press is kept and acted on once the
    // half second is over.
    game.seconds(0.5);
    EXPECT_TRUE(open(host().levelFinishedForm));
}

TEST(FormsLevelFinished, RecordsTheLevelOnScreenOnceWithItsTime) {
    FlowScene game(2, addLevelForms);
    // Stored progress is ahead of the level on screen on purpose. Finishing level 2 must give
    // LastLevel 3, not 6, and must not lower the stored maximum of 6.
    game.store("LastLevel", 5);
    game.store("MaxEverPlayedLevel", 6);
    game.start();
    Forms& host = *Forms::Instance;
    game.seconds(75);
    // Set after the long wait and right before LevelFinished(): a solved board opens the end form
    // by itself after a while, and an unsolved one would have nothing recorded.
    GameManager::Instance->AllLoopsClosedOnce = true;
    host.LevelFinished();
    game.frame();
    EXPECT_EQ(game.stored("LastLevel"), 3);
    EXPECT_EQ(game.stored("MaxEverPlayedLevel"), 6);
    EXPECT_TRUE(FlowScene::logged("Can not ReportProgress,  PlayGamesPlatformActivated = false"));
    const SceneObject& form = host.levelFinishedForm->object();
    // 75 seconds are 4500 frames, shown as one minute and 15 seconds.
    EXPECT_EQ(form.node().find("TimeSpendValue")->object().getComponent<UiText>()->text, "1:15");
    // Had the second showing counted on from the 3 just stored, LastLevel would become 4.
    host.levelFinishedForm->Hide();
    host.LevelFinished();
    game.frame();
    EXPECT_EQ(game.stored("LastLevel"), 3) << "a second showing records nothing more";
}

TEST_F(FormsTest, TheInvisibleButtonFinishesTheLevelOnItsThirdPress) {
    host().Pause();
    auto& pause = static_cast<PauseForm&>(*host().pauseForm);
    pause.OnPlayNextLevelInvisible();
    pause.OnPlayNextLevelInvisible();
    EXPECT_FALSE(open(host().levelFinishedForm));
    pause.OnPlayNextLevelInvisible();
    EXPECT_TRUE(open(host().levelFinishedForm));
    EXPECT_FALSE(open(host().pauseForm));
    // The pause form had stopped time; the third press has to start it again even though another
    // form is now open.
    EXPECT_EQ(game.engine.time().timeScale, 1);
}

TEST_F(FormsTest, TheLevelFinishedNextButtonWaitsThenLoadsTheNextLevel) {
    auto& finished = static_cast<LevelFinishedForm&>(*host().levelFinishedForm);
    host().LevelFinished();
    finished.PlayNextLevel();
    // A scene change shows after a frame, so without this one the check would pass even if the
    // early press had been accepted.
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene2") << "pressed in the first half second";
    // The form ignores its next button for the first half second; 0.6 s is 36 frames, just past
    // that.
    game.seconds(0.6);
    finished.PlayNextLevel();
    game.frame();
    EXPECT_EQ(game.sceneName(), "Scene3");
}

TEST(FormsLastLevel, KeyFInTheLastLevelOpensTheGameFinishedForm) {
    // Scene9 is the last entry in the build list, so the same key that opens the level-finished
    // form elsewhere has to open the other one.
    FlowScene game(9, addLevelForms);
    game.start();
    game.engine.input().setTestKeys(true);
    game.key(Key::F);
    game.seconds(0.6);
    EXPECT_TRUE(Forms::Instance->gameFinishedForm->object().activeSelf());
    EXPECT_FALSE(Forms::Instance->levelFinishedForm->object().activeSelf());
}

// Level 9 has no next level: the pause form's next button finishes the game when the board was
// solved and goes home when not, instead of asking for a level that is not there; the progress
// stays on level 9 either way.
TEST(FormsLastLevel, NextOnThePauseFormOfTheLastLevelFinishesASolvedGameOrGoesHome) {
    for (const bool solved : {true, false}) {
        SCOPED_TRACE(solved ? "solved" : "not solved");
        FlowScene game(9, addLevelForms);
        game.store("LastLevel", 9);
        game.start();
        Forms& host = *Forms::Instance;
        GameManager::Instance->AllLoopsClosedOnce = solved;
        host.Pause();
        static_cast<PauseForm&>(*host.pauseForm).PlayNextLevel();
        game.frame();
        EXPECT_EQ(game.stored("LastLevel"), 9);
        EXPECT_EQ(game.sceneName(), solved ? "Scene9" : "MainMenu");
        // host was taken from Scene9, so it is read only in the case where that scene is still the
        // current one.
        if (solved) {
            EXPECT_EQ(ApplicationService::Instance().Progress.CurrentLevel, 9);
            EXPECT_TRUE(host.gameFinishedForm->object().activeSelf());
        }
    }
}

// The canvases follow the screen width, but never past the screen height: on a wide screen
// the toolbar and the display would be pushed off its top and bottom.
TEST(FormsScale, TheFormsCanvasFollowsTheScreenWidthAndStaysWithinItsHeight) {
    // The numbers follow min(width / 1024, height / 768) for the hud and min(width / 1280, height
    // / 960) for the forms. At 1280 x 720 the hud could take 1.25 by width but gets 720 / 768 =
    // 0.9375. The first two screens are 4:3, where both limits agree; the portrait one is bound by
    // its width and the last two by their height.
    for (const auto& [screen, host, forms] : {std::tuple{Vec2{800, 600}, 0.78125f, 0.625f},
                                              {Vec2{2048, 1536}, 2.f, 1.6f},
                                              {Vec2{768, 1024}, 0.75f, 0.6f},
                                              {Vec2{1280, 720}, 0.9375f, 0.75f},
                                              {Vec2{2048, 600}, 0.78125f, 0.625f}}) {
        FlowScene game(1, addLevelForms);
        game.engine.setScreenSize(screen);
        game.start();
        EXPECT_FLOAT_EQ(game.scene().find("hud")->getComponent<CanvasScaler>()->scaleFactor, host);
        EXPECT_FLOAT_EQ(game.scene().find("Forms")->getComponent<CanvasScaler>()->scaleFactor,
                        forms);
    }
}

TEST(FormsMissing, AMissingFormIsNamedAndTheOthersStillWork) {
    FlowScene game(1, [](Scene& scene) {
        addLevelForms(scene);
        // Renamed before start(), so the object is still in the canvas but the host's lookup
        // misses it.
        scene.find("Forms")->node().find("gameOverForm")->object().setName("renamed");
    });
    game.start();
    EXPECT_TRUE(FlowScene::loggedError("forms: the scene has no form \"gameOverForm\""));
    // Asking for the missing form must neither crash nor keep the next call from opening the pause
    // form.
    Forms::Instance->GameOver();
    Forms::Instance->Pause();
    EXPECT_TRUE(Forms::Instance->pauseForm->object().activeSelf());
}

// The settings screen shows the stored settings and stores what it shows.
struct SettingsCase {
    // 1 shows as normal; 0 and the out-of-range 2 both show as easy.
    int storedDifficulty;
    bool normalShown;
    // The toggle states forced just before closing. Both may be false, which tapping cannot bring
    // about.
    bool normalOnClose;
    bool easyOnClose;
    int storedOnClose;
};

class SettingsScreen : public FormsTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsScreen, ShowsAndStoresTheDifficulty) {
    const SettingsCase& c = GetParam();
    // SetUp has already started the game, so this value arrives after the start but before the
    // settings form opens and shows it.
    game.store("DifficultyLevel", c.storedDifficulty);
    host().Settings();
    game.frame();
    const SettingsPanel& panel = *game.scene().findObjectOfType<SettingsPanel>();
    EXPECT_EQ(panel.difficultyNormal->isOn(), c.normalShown);
    EXPECT_EQ(panel.difficultyEasy->isOn(), !c.normalShown);
    // Set without notifying, so the panel gets no chance to restore its one-choice rule and
    // closing has to cope with whatever the toggles show.
    panel.difficultyNormal->setIsOnWithoutNotify(c.normalOnClose);
    panel.difficultyEasy->setIsOnWithoutNotify(c.easyOnClose);
    host().settingsForm->Hide();
    EXPECT_EQ(game.stored("DifficultyLevel"), c.storedOnClose);
    // Closing stores the other settings too, although this test has not touched them.
    EXPECT_EQ(game.stored("UseDynamicBackgrounds"), 1);
    EXPECT_EQ(game.stored("EverShownToUser"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsScreen,
    ::testing::Values(SettingsCase{1, true, true, false, 1}, SettingsCase{0, false, false, true, 0},
                      SettingsCase{2, false, false, true, 0},
                      SettingsCase{0, false, false, false, 0}),
    [](const auto& settings) {
        // Gives names such as Stored2ClosedEasy and Stored0ClosedNeither. The stored value is part
        // of the name because two cases close with easy, and test names must be unique.
        const SettingsCase& c = settings.param;
        const char* chosen = c.normalOnClose ? "Normal" : c.easyOnClose ? "Easy" : "Neither";
        return "Stored" + std::to_string(c.storedDifficulty) + "Closed" + chosen;
    });

TEST_F(FormsTest, ASettingsFormInALevelHidesItsPlayButton) {
    host().Settings();
    game.frame();
    const SceneObject& panel = game.scene().findObjectOfType<SettingsPanel>()->object();
    EXPECT_FALSE(panel.node().find("PlayButton")->object().activeSelf());
    EXPECT_TRUE(panel.node().find("BackButton")->object().activeSelf());
}

TEST_F(FormsTest, TheDifficultyTogglesActAsOneChoiceWithOneAlwaysOn) {
    host().Settings();
    game.frame();
    SettingsPanel& panel = *game.scene().findObjectOfType<SettingsPanel>();
    // A tap on a toggle, as its binding in the scene passes it on to the panel.
    const auto tap = [&panel](Toggle& toggle) {
        // click() flips the toggle first, so the panel is told the new state. Tapping normal while
        // it is on passes false, and the panel has to turn it back on.
        toggle.click();
        if (&toggle == panel.difficultyEasy.get()) {
            panel.OnEasyChanged(toggle.isOn());
        } else {
            panel.OnNormalChanged(toggle.isOn());
        }
    };
    // The repeated taps are the point: the second tap on the toggle that is already on must leave
    // it on, not both off.
    const struct {
        const char* tapped;
        bool easyAfter;
    } taps[] = {
        {"easy", true}, {"normal", false}, {"normal", false}, {"easy", true}, {"easy", true}};
    for (const auto& t : taps) {
        SCOPED_TRACE(std::string("tapped ") + t.tapped);
        tap(std::string(t.tapped) == "easy" ? *panel.difficultyEasy : *panel.difficultyNormal);
        EXPECT_EQ(panel.difficultyEasy->isOn(), t.easyAfter);
        EXPECT_EQ(panel.difficultyNormal->isOn(), !t.easyAfter);
    }
}

TEST(FormsBackgrounds, ClosingThePauseOrTheSettingsFormSwitchesTheBackgroundsAsTheSettingsSay) {
    FlowScene game(1, [](Scene& scene) {
        addLevelForms(scene);
        scene.create("snow");
        scene.create("clouds");
    });
    game.start();
    Forms& host = *Forms::Instance;
    const auto expectSky = [&game](bool animated, const char* closed) {
        EXPECT_EQ(game.scene().findPath("/snow")->activeSelf(), animated) << closed;
        EXPECT_EQ(game.scene().findPath("/clouds")->activeSelf(), animated) << closed;
    };
    // The sky goes off with the pause form, on with the settings form, stays on with the pause
    // form and goes off with the settings form, so both values are seen after both forms.
    for (const bool animated : {false, true}) {
        GameSettings::Instance().SetUseDynamicBackgrounds(animated);
        host.Pause();
        host.pauseForm->Hide();
        expectSky(animated, "pause form");
        // The settings form, opened over the level, shows the other choice and keeps it.
        GameSettings::Instance().SetUseDynamicBackgrounds(!animated);
        host.Settings();
        game.frame();
        host.settingsForm->Hide();
        expectSky(!animated, "settings form");
    }
}

TEST(FormsLevelFinished, ASignedInPlayerEarnsTheStarOfTheFinishedLevel) {
    FlowScene game(2, addLevelForms);
    game.start();
    ApplicationService::Instance().PlayGamesPlatformActivated = true;
    LocalGameService::instance().setAchievements({{"achievement_two_bulbs", "Two bulbs", "bulb"}});
    GameManager::Instance->AllLoopsClosedOnce = true;
    game.seconds(0.6);
    Forms::Instance->LevelFinished();
    game.frame(2);
    EXPECT_TRUE(LocalGameService::instance().reached("achievement_two_bulbs"));
    EXPECT_TRUE(FlowScene::logged("ReportProgress achievement_two_bulbs, res: True"));
}

// Rewards are for play: the form opened on a board that was never solved (the pause form's
// hidden button, a test key) reports nothing and stores nothing, and its next from the last
// level goes home instead of past it.
TEST(FormsLevelFinished, AnUnsolvedBoardEarnsNothing) {
    for (const int level : {2, 9}) {
        SCOPED_TRACE(level);
        FlowScene game(level, addLevelForms);
        game.start();
        // Signed in on purpose, so that a missing report can only come from the unsolved board.
        ApplicationService::Instance().PlayGamesPlatformActivated = true;
        LocalGameService::instance().setAchievements({{"achievement_two_bulbs", "Two", "bulb"}});
        game.seconds(0.6);
        Forms::Instance->LevelFinished();
        game.frame(2);
        EXPECT_FALSE(LocalGameService::instance().reached("achievement_two_bulbs"));
        EXPECT_EQ(game.stored("LastLevel"), level) << "as the level's start stored it";
        EXPECT_TRUE(game.stored("SolvedLevels").is_null());
        EXPECT_TRUE(FlowScene::logged("level-finished form: level " + std::to_string(level) +
                                      " was not solved; nothing is recorded"));
        game.seconds(0.6);
        static_cast<LevelFinishedForm&>(*Forms::Instance->levelFinishedForm).PlayNextLevel();
        game.frame();
        EXPECT_EQ(game.sceneName(), level == 9 ? "MainMenu" : "Scene3");
        // Next still moves on from an unsolved level 2, and the 3 is stored then; from level 9 the
        // game goes home and the progress stays at 9.
        EXPECT_EQ(game.stored("LastLevel"), level == 9 ? 9 : 3);
    }
}

// The controller's judgement is celebrated once: the star is kept at once, and the level-end
// form opens a moment later, so that the child sees the lit circuit first; a loop opened and
// closed again does not celebrate again. In the last level the game-finished form opens.
TEST(FormsLevelFinished, ASolvedBoardIsCelebratedOnceAndItsFormOpensAMomentLater) {
    for (const int level : {3, 9}) {
        SCOPED_TRACE(level);
        FlowScene game(level, addLevelForms);
        game.start();
        Forms& host = *Forms::Instance;
        PauseBaseForm* end =
            level == 9 ? host.gameFinishedForm.get() : host.levelFinishedForm.get();
        game.seconds(1);
        GameManager::Instance->AllLoopsClosedOnce = true;
        game.frame();
        // One bit per level, stored within a frame of the solving: level 3 gives 8 and level 9
        // gives 512.
        EXPECT_EQ(game.stored("SolvedLevels"), 1 << level);
        // Stops 0.1 s short of the delay, and the next wait goes 0.1 s past it, so the two checks
        // close in on the moment the form opens.
        game.seconds(Forms::CelebrationSeconds - 0.1f);
        EXPECT_FALSE(end->Visible()) << "the child looks at the lit circuit first";
        game.seconds(0.2f);
        EXPECT_TRUE(end->Visible());
        end->Hide();
        // AllLoopsClosedOnce is still true during this wait, so a form tied to the flag alone
        // would open again.
        game.seconds(3);
        EXPECT_FALSE(end->Visible()) << "celebrated once per level start";
        EXPECT_EQ(game.stored("LastLevel"), level == 9 ? 9 : level + 1);
    }
}

}  // namespace
}  // namespace tam
