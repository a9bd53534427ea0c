/*
 * Describes the GUI components to the ComponentRegistry: for each type its base, the fields that
 * can be set, the values that can only be read and the operations that can be called by name.
 * registerAll runs the two halves, forms first and then hosts, menus and helpers. Members are
 * given as pointers and read-only values as small functions, so a renamed member breaks the build
 * here, while the names in quotes are plain text that the compiler does not check.
 */
#include "game/gui/GuiComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/gui/BaseForm.h"
#include "game/gui/FirstMoveHand.h"
#include "game/gui/Forms.h"
#include "game/gui/GameFinishedFrom.h"
#include "game/gui/GameOverForm.h"
#include "game/gui/GrownUpGate.h"
#include "game/gui/Gui.h"
#include "game/gui/HUD.h"
#include "game/gui/KeyboardPlay.h"
#include "game/gui/LevelChooser.h"
#include "game/gui/LevelFinishedForm.h"
#include "game/gui/LevelLayout.h"
#include "game/gui/MainMenu.h"
#include "game/gui/MainMenuBase.h"
#include "game/gui/PauseBaseForm.h"
#include "game/gui/PauseForm.h"
#include "game/gui/PuzzleHud.h"
#include "game/gui/SettingsForm.h"
#include "game/gui/SettingsPanel.h"
#include "game/gui/SoundManager.h"
#include "game/gui/WorkshopLayout.h"

namespace tam {
namespace {

// Forms: the base types first, so that every form takes over their fields and operations.
void registerForms(ComponentRegistry& registry) {
    // Hide is virtual, so the operation registered here runs the override of the object's own
    // class: called on a GrownUpGate, it also drops the waiting action.
    registry.add<BaseForm>()
        .base<Behaviour>()
        .readOnly("Visible", [](const BaseForm& f) { return f.Visible(); })
        .op("Show", &BaseForm::Show)
        .op("Hide", &BaseForm::Hide);
    // The fields are written after construction, so a value set through allowGoBack replaces the
    // true that the constructor of GameFinishedFrom puts there.
    registry.add<PauseBaseForm>()
        .base<BaseForm>()
        .field("FullEnginePause", &PauseBaseForm::FullEnginePause)
        .field("allowGoBack", &PauseBaseForm::allowGoBack)
        .op("Reload", &PauseBaseForm::Reload)
        .op("MainMenu", &PauseBaseForm::MainMenu);
    registry.add<PauseForm>()
        .base<PauseBaseForm>()
        .readOnly("playNextLevelInvisibleCounter",
                  [](const PauseForm& f) { return f.playNextLevelInvisibleCounter; })
        .op("PlayNextLevel", &PauseForm::PlayNextLevel)
        .op("OnPlayNextLevelInvisible", &PauseForm::OnPlayNextLevelInvisible)
        .op("Settings", &PauseForm::Settings);
    // The type differs from its base only in the appear mode set by its constructor, so it has
    // nothing of its own to list.
    registry.add<GameOverForm>().base<PauseBaseForm>();
    registry.add<GameFinishedFrom>().base<PauseBaseForm>().op("OpenWorkshop",
                                                              &GameFinishedFrom::OpenWorkshop);
    registry.add<LevelFinishedForm>()
        .base<PauseBaseForm>()
        .op("PlayNextLevel", &LevelFinishedForm::PlayNextLevel)
        .op("HighlightTimeSpend", &LevelFinishedForm::HighlightTimeSpend);
    registry.add<LevelChooser>()
        .base<PauseBaseForm>()
        .field("menu", &LevelChooser::menu)
        .readOnly("levelToLoad", [](const LevelChooser& c) { return c.levelToLoad; })
        .op("LevelChosen", &LevelChooser::LevelChosen)
        .op("GotoMainMenu", &LevelChooser::GotoMainMenu)
        .op("LoadChosenLevel", &LevelChooser::LoadChosenLevel);
    // The count of wrong answers belongs to the session, so the gate passed in is not used and
    // every gate reports the same number. It reads 0 to 2, because the third wrong answer sets it
    // back to 0 as the lock starts.
    registry.add<GrownUpGate>()
        .base<BaseForm>()
        .readOnly("stage",
                  [](const GrownUpGate& g) {
                      // The names stand in the order of GrownUpGate::Stage, whose value is the
                      // index: Hold is 0, Question 1 and Locked 2. A stage added to the enum needs
                      // a name here at the same place, or the read goes past the end.
                      static constexpr const char* names[] = {"hold", "question", "locked"};
                      return std::string(names[static_cast<int>(g.stage())]);
                  })
        .readOnly("wrongAnswers", [](const GrownUpGate&) { return GrownUpGate::wrongAnswers(); });
    // Based on BaseForm and not on PauseBaseForm, which is why Forms keeps its settings form as a
    // plain BaseForm; Reload and MainMenu are not among its operations.
    registry.add<SettingsForm>().base<BaseForm>().field("UsedInMainMenu",
                                                        &SettingsForm::UsedInMainMenu);
    // A plain behaviour and not a form, so it has no Show or Hide operation.
    registry.add<SettingsPanel>()
        .base<Behaviour>()
        .op("Load", &SettingsPanel::Load)
        .op("Save", &SettingsPanel::Save)
        .op("OnEasyChanged", &SettingsPanel::OnEasyChanged)
        .op("OnNormalChanged", &SettingsPanel::OnNormalChanged);
}

// The form hosts, the toolbar and display, the menu, the sound button, keyboard play and the
// first-move hand.
void registerScreens(ComponentRegistry& registry) {
    // Base types come first here too: Gui before Forms, and MainMenuBase before MainMenu.
    // levelFinished can only be read; a request is made through the OpenLevelEnd operation of
    // Forms.
    registry.add<Gui>().base<Behaviour>().readOnly("levelFinished",
                                                   [](const Gui& g) { return g.levelFinished; });
    // LevelFinished opens its form at once, whatever the level. OpenLevelEnd only raises the flag,
    // and Forms::Update then picks the form by the current level. Forms also passes the name
    // OpenLevelEnd as text to Invoke.
    registry.add<Forms>()
        .base<Gui>()
        .op("Pause", &Forms::Pause)
        .op("GameOver", &Forms::GameOver)
        .op("LevelFinished", &Forms::LevelFinished)
        .op("OpenLevelEnd", &Forms::OpenLevelEnd)
        .op("GameFinished", &Forms::GameFinished)
        .op("Settings", &Forms::Settings);
    registry.add<LevelLayout>().base<Behaviour>().readOnly(
        "trayBelow", [](const LevelLayout& layout) { return layout.trayBelow(); });
    // The two layouts share no base beyond Behaviour, so each registers its own trayBelow under
    // the same name.
    registry.add<WorkshopLayout>().base<Behaviour>().readOnly(
        "trayBelow", [](const WorkshopLayout& layout) { return layout.trayBelow(); });
    registry.add<PuzzleHud>()
        .base<Behaviour>()
        .readOnly("ShowBannerCounter", [](const PuzzleHud& h) { return h.ShowBannerCounter; })
        .op("OnHome", &PuzzleHud::OnHome)
        .op("OnNextLevel", &PuzzleHud::OnNextLevel)
        .op("OnPrevLevel", &PuzzleHud::OnPrevLevel)
        .op("OnShowAdvInfo", &PuzzleHud::OnShowAdvInfo)
        .op("OnShowAd", &PuzzleHud::OnShowAd);
    registry.add<HUD>()
        .base<Behaviour>()
        .op("OnPause", &HUD::OnPause)
        .op("ButtonPressed", &HUD::ButtonPressed);
    registry.add<MainMenuBase>()
        .base<Behaviour>()
        .field("AppName", &MainMenuBase::AppName)
        .field("SlideMeAppName", &MainMenuBase::SlideMeAppName)
        .op("ShowLoading", &MainMenuBase::ShowLoading)
        .op("OnNewGame", &MainMenuBase::OnNewGame)
        .op("OnContinueGame", &MainMenuBase::OnContinueGame)
        .op("OnMoreGames", &MainMenuBase::OnMoreGames)
        .op("OnRateMe", &MainMenuBase::OnRateMe);
    registry.add<MainMenu>()
        .base<MainMenuBase>()
        .field("titleOn", &MainMenu::titleOn)
        .field("titleOff", &MainMenu::titleOff)
        .op("LoadLevel", &MainMenu::LoadLevel)
        .op("ShowAchievementsUI", &MainMenu::ShowAchievementsUI)
        .op("CallRateMe", &MainMenu::CallRateMe)
        .op("OnShare", &MainMenu::OnShare)
        .op("HideBanner", &MainMenu::HideBanner)
        .op("OnWorkshop", &MainMenu::OnWorkshop);
    registry.add<SoundManager>().base<Behaviour>().op("SwitchSound", &SoundManager::SwitchSound);
    registry.add<KeyboardPlay>().base<Behaviour>().readOnly(
        "Carrying", [](const KeyboardPlay& k) { return k.Carrying(); });
    // Only the two objects and the two waiting times can be set; the lengths of the fade, press
    // and move are compile-time constants. Leaving from empty is a valid setting and makes the
    // hand tap instead of drag.
    registry.add<FirstMoveHand>()
        .base<Behaviour>()
        .field("from", &FirstMoveHand::from)
        .field("to", &FirstMoveHand::to)
        .field("IdleSeconds", &FirstMoveHand::IdleSeconds)
        .field("RepeatSeconds", &FirstMoveHand::RepeatSeconds)
        .readOnly("showing", [](const FirstMoveHand& h) { return h.showing(); })
        .readOnly("shown", [](const FirstMoveHand& h) { return h.shown(); });
}

}  // namespace

// No type in the second list is based on one in the first, so the rule of bases first matters only
// inside each function.
void GuiComponents::registerAll(ComponentRegistry& registry) {
    registerForms(registry);
    registerScreens(registry);
}

}  // namespace tam
