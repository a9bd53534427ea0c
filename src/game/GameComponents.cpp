#include "game/GameComponents.h"

#include "engine/files/SceneLoader.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "game/app/ApplicationService.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/Electron.h"
#include "game/circuit/GameManager.h"
#include "game/common/CameraHelper.h"
#include "game/common/Rotator.h"
#include "game/components/Battery.h"
#include "game/components/Bulb.h"
#include "game/components/Buzzer.h"
#include "game/components/ElectronicPuzzle.h"
#include "game/components/LED.h"
#include "game/components/Motor.h"
#include "game/components/RotateButton.h"
#include "game/components/Slider.h"
#include "game/components/Switch.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"
#include "game/effects/AlphaChanger.h"
#include "game/effects/EffectComponents.h"
#include "game/effects/Flicker.h"
#include "game/gui/FirstMoveHand.h"
#include "game/gui/Forms.h"
#include "game/gui/GameFinishedFrom.h"
#include "game/gui/GameOverForm.h"
#include "game/gui/GrownUpGate.h"
#include "game/gui/HUD.h"
#include "game/gui/KeyboardPlay.h"
#include "game/gui/LevelChooser.h"
#include "game/gui/LevelFinishedForm.h"
#include "game/gui/LevelLayout.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseForm.h"
#include "game/gui/PuzzleHud.h"
#include "game/gui/SettingsForm.h"
#include "game/gui/SettingsPanel.h"
#include "game/gui/SoundManager.h"
#include "game/motion/MotionComponents.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "game/workshop/WorkshopController.h"
#include "game/workshop/WorkshopKeys.h"
#include "platform/PlatformComponents.h"

namespace tam {
namespace {

void registerCommon(ComponentRegistry& registry) {
    registry.add<CameraHelper>().base<Behaviour>();
    registry.add<AlphaChanger>()
        .base<Behaviour>()
        .field("Active", &AlphaChanger::Active)
        .field("Step", &AlphaChanger::Step);
    registry.add<Flicker>()
        .base<Behaviour>()
        .field("OnSeconds", &Flicker::OnSeconds)
        .field("OffSeconds", &Flicker::OffSeconds)
        .field("AutoDisableTimeLength", &Flicker::AutoDisableTimeLength)
        .field("isEnabled", &Flicker::isEnabled);
}

void registerDragSnap(ComponentRegistry& registry) {
    registry.add<DragDropManager>()
        .base<Behaviour>()
        .field("objectsTags", &DragDropManager::objectsTags)
        .field("PreventYChange", &DragDropManager::PreventYChange)
        .readOnly("Dragged", [](const DragDropManager& m) { return Ref<SceneObject>(m.Dragged()); })
        .readOnly("objects", [](const DragDropManager& m) { return m.objects(); });
    registry.add<Puzzle>().base<Behaviour>().readOnly("SnappedTo",
                                                      [](const Puzzle& p) { return p.SnappedTo; });
    registry.add<Highlight>().readOnly("SnappedPuzzle",
                                       [](const Highlight& h) { return h.SnappedPuzzle; });
    registry.add<HighlightManager>()
        .base<Behaviour>()
        .field("puzzleParentTransformName", &HighlightManager::puzzleParentTransformName)
        .field("hightlightParentTransformName", &HighlightManager::hightlightParentTransformName)
        .field("highlightChild", &HighlightManager::highlightChild)
        .field("MinHighlightDistance", &HighlightManager::MinHighlightDistance)
        .field("initScale", &HighlightManager::initScale)
        .field("HighlightSuffix", &HighlightManager::HighlightSuffix)
        .field("hideHightlight", &HighlightManager::hideHightlight)
        .field("draggedZ", &HighlightManager::draggedZ);
}

void registerComponents(ComponentRegistry& registry) {
    registry.add<ElectronicPuzzle>()
        .base<Puzzle>()
        .field("spriteOn", &ElectronicPuzzle::spriteOn)
        .readOnly("LoopIsClosed", [](const ElectronicPuzzle& c) { return c.LoopIsClosed; })
        .readOnly("PluggedIn", [](const ElectronicPuzzle& c) { return c.PluggedIn(); })
        .op("OnBatteryRotated", &ElectronicPuzzle::OnBatteryRotated);
    registry.add<Switch>()
        .base<ElectronicPuzzle>()
        .field("On", &Switch::On)
        .op("SwitchState", &Switch::SwitchState);
    registry.add<Rotator>()
        .base<Behaviour>()
        .field("rotStep", &Rotator::rotStep)
        .field("MaxSteps", &Rotator::MaxSteps)
        .readOnly("stepsCounter", [](const Rotator& r) { return r.stepsCounter; });
}

void registerCircuit(ComponentRegistry& registry) {
    registry.add<GameManager>()
        .base<Behaviour>()
        .readOnly("ShowAdvInfo", [](const GameManager& m) { return m.ShowAdvInfo; })
        .readOnly("batteryRotated", [](const GameManager& m) { return m.batteryRotated; })
        .readOnly("closedLoopsCount", [](const GameManager& m) { return m.closedLoopsCount; })
        .readOnly("requestInterstitial", [](const GameManager& m) { return m.requestInterstitial; })
        .readOnly("AllLoopsClosedOnce", [](const GameManager& m) { return m.AllLoopsClosedOnce; })
        .op("SetLoopsText", &GameManager::SetLoopsText)
        .op("OnBatteryRotated", &GameManager::OnBatteryRotated)
        .op("OnSwitchClicked", &GameManager::OnSwitchClicked)
        .op("onShowAdvInfoChanged", &GameManager::onShowAdvInfoChanged);
}

// The components that show the current, and the battery with its rotate button.
void registerLightsAndBattery(ComponentRegistry& registry) {
    registry.add<Bulb>()
        .base<ElectronicPuzzle>()
        .readOnly("lampScale",
                  [](const Bulb& b) { return b.lamp ? b.lamp->node().localScale.x : 0.0f; })
        .op("SetLampPower", &Bulb::SetLampPower);
    registry.add<LED>().base<Bulb>();
    registry.add<Buzzer>().base<ElectronicPuzzle>();
    registry.add<Battery>().base<ElectronicPuzzle>();
    registry.add<RotateButton>()
        .base<Behaviour>()
        .field("destObj", &RotateButton::destObj)
        .field("destImage", &RotateButton::destImage)
        .readOnly("useDest", [](const RotateButton& r) { return r.useDest; });
}

void registerCurrentFlow(ComponentRegistry& registry) {
    registry.add<CurrentLoopsManager>()
        .base<Behaviour>()
        .readOnly("NumberOfLoops", [](const CurrentLoopsManager& m) { return m.NumberOfLoops(); })
        .readOnly("NumberOfVisibleLoops",
                  [](const CurrentLoopsManager& m) { return m.NumberOfVisibleLoops(); });
    registry.add<Electron>()
        .base<Behaviour>()
        .field("PathName", &Electron::PathName)
        .readOnly("Direction", [](const Electron& e) {
            return std::string(e.direction() == FollowDirection::Forward ? "forward" : "backward");
        });
    registry.add<Slider>()
        .base<Behaviour>()
        .field("LeftBorder", &Slider::LeftBorder)
        .field("RightBorder", &Slider::RightBorder)
        .readOnly("maxMove", [](const Slider& s) { return s.maxMove; })
        .readOnly("offset", [](const Slider& s) { return s.offset; })
        .readOnly("Power", [](const Slider& s) { return s.Power(); });
}

void registerServices(ComponentRegistry& registry) {
    registry.add<AudioService>()
        .base<Behaviour>()
        .field("MusicClips", &AudioService::MusicClips)
        .field("levelEndSound", &AudioService::levelEndSound)
        .field("gameOverSound", &AudioService::gameOverSound)
        .op("Stop", &AudioService::Stop)
        .op("MakeLevelEndSound", &AudioService::MakeLevelEndSound)
        .op("MakeGameOverSound", &AudioService::MakeGameOverSound);
    registry.add<AdsController>()
        .base<Behaviour>()
        .field("ShowGUI", &AdsController::ShowGUI)
        .readOnly("FullEverShown",
                  [](const AdsController&) { return AdsController::fullEverShown(); })
        .op("ShowBanner", &AdsController::ShowBanner)
        .op("HideBanner", &AdsController::HideBanner)
        .op("RequestBanner", &AdsController::RequestBanner)
        .op("RequestInterstitial", &AdsController::RequestInterstitial)
        .op("ShowInterstitial", &AdsController::ShowInterstitial);
}

// Forms: the base types first, so that every form takes over their fields and operations.
void registerForms(ComponentRegistry& registry) {
    registry.add<BaseForm>()
        .base<Behaviour>()
        .readOnly("Visible", [](const BaseForm& f) { return f.Visible(); })
        .op("Show", &BaseForm::Show)
        .op("Hide", &BaseForm::Hide);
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
    registry.add<GrownUpGate>()
        .base<BaseForm>()
        .readOnly("stage",
                  [](const GrownUpGate& g) {
                      static constexpr const char* names[] = {"hold", "question", "locked"};
                      return std::string(names[static_cast<int>(g.stage())]);
                  })
        .readOnly("wrongAnswers", [](const GrownUpGate&) { return GrownUpGate::wrongAnswers(); });
    registry.add<SettingsForm>().base<BaseForm>().field("UsedInMainMenu",
                                                        &SettingsForm::UsedInMainMenu);
    registry.add<SettingsPanel>()
        .base<Behaviour>()
        .op("Load", &SettingsPanel::Load)
        .op("Save", &SettingsPanel::Save)
        .op("OnEasyChanged", &SettingsPanel::OnEasyChanged)
        .op("OnNormalChanged", &SettingsPanel::OnNormalChanged);
}

// The form hosts, the toolbar and display, the menu and the sound button.
void registerScreens(ComponentRegistry& registry) {
    registry.add<Gui>().base<Behaviour>().readOnly("levelFinished",
                                                   [](const Gui& g) { return g.levelFinished; });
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
    registry.add<FirstMoveHand>()
        .base<Behaviour>()
        .field("from", &FirstMoveHand::from)
        .field("to", &FirstMoveHand::to)
        .field("IdleSeconds", &FirstMoveHand::IdleSeconds)
        .field("RepeatSeconds", &FirstMoveHand::RepeatSeconds)
        .readOnly("showing", [](const FirstMoveHand& h) { return h.showing(); })
        .readOnly("shown", [](const FirstMoveHand& h) { return h.shown(); });
}

void registerWorkshop(ComponentRegistry& registry) {
    registry.add<Motor>().base<ElectronicPuzzle>().readOnly("Speed",
                                                            [](const Motor& m) { return m.Speed; });
    registry.add<WorkshopKeys>().base<Behaviour>().readOnly(
        "Carrying", [](const WorkshopKeys& k) { return k.Carrying(); });
    registry.add<WorkshopController>()
        .base<Behaviour>()
        .readOnly("Board", [](const WorkshopController& w) { return w.BoardText(); })
        .readOnly("ShortCircuit", [](const WorkshopController& w) { return w.ShortCircuit(); })
        .op("OnClear", &WorkshopController::OnClear)
        .op("OnHome", &WorkshopController::OnHome);
}

}  // namespace

void GameComponents::registerAll() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    SceneLoader::useGameBuildList(ApplicationService::BuildList());
    EngineComponents::registerAll();
    ComponentRegistry& registry = ComponentRegistry::instance();
    registerCommon(registry);
    registerDragSnap(registry);
    registerComponents(registry);
    registerCircuit(registry);
    registerLightsAndBattery(registry);
    PlatformComponents::registerAll();
    registerCurrentFlow(registry);
    registerServices(registry);
    registerForms(registry);
    registerScreens(registry);
    registerWorkshop(registry);
    EffectComponents::registerAll(registry);
    MotionComponents::registerAll(registry);
}

}  // namespace tam
