#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"
#include "engine/media/Text3D.h"
#include "game/circuit/LevelRules.h"
#include "game/circuit/LoopEvaluation.h"
#include "game/components/ElectronicPuzzle.h"
#include "game/dragsnap/DragDropInfo.h"
#include "game/dragsnap/IOwner.h"

namespace tam {

class AdsController;
class CurrentLoopsManager;
class Bulb;
class DragDropManager;
class HighlightManager;
class PathService;
class RotateButton;
class Slider;
class Switch;

// The controller of one level. It publishes itself as the current level's controller, carries
// the level's advanced-information flag, wires the level before its first frame (drag and slot
// managers, pairing of components with slots, loop table, formula, ads, the rotate buttons and
// switches), applies the level's snap rules, and every frame has its loop evaluation
// (LoopEvaluation) judge every loop, then switches bulbs, current-flow overlays and indicators.
// The formula's text comes from FormulaText. What differs between levels comes from the level's
// rules (LevelRules), taken once when the level starts. It never ends a level.
//
// Frame order: the controller's update runs before the updates of the level's components, which
// show the current this frame's evaluation gave them. The level's scene places the controller
// before its components, and the level checks it when it starts (an error line otherwise).
class GameManager : public Behaviour, public IOwner {
  public:
    TAM_COMPONENT(GameManager)

    // The controller created last; reads none once its scene is gone.
    static Ref<GameManager> Instance;

    // Whether voltage arrows, labels and explanatory texts are shown; true in every new level.
    bool ShowAdvInfo = true;
    // Every component of the level. The loop tables share this very list, so it is filled in
    // place and never replaced once the level has started.
    std::shared_ptr<ElectronicPuzzleList> Elements = std::make_shared<ElectronicPuzzleList>();
    // True while the level's battery is reversed.
    bool batteryRotated = false;

    Ref<HighlightManager> highlightMgr;
    Ref<DragDropManager> dragDropManager;
    // Turns a component name into the name prefix of its slots.
    std::string shadowPuzzleSuffix = "_c";
    // The objects tagged "adv_desc" (explanatory texts) and "loop_volt_desc" (loop voltages).
    std::vector<Ref<SceneObject>> Descs;
    std::vector<Ref<SceneObject>> LoopVoltDesc;
    // Every bulb of the level, LEDs included.
    std::vector<Ref<Bulb>> bulbs;
    // The scene's waypoint path service; the electrons live below it.
    Ref<PathService> pathManager;
    Ref<SceneObject> heartbeat;
    // Level 8 only: the level's own voltage arrow and its label.
    Ref<SceneObject> extraVoltage;
    Ref<SceneObject> extraVoltageDesc;
    // Loops found closed in the latest frame.
    int closedLoopsCount = 0;
    // Set the first time a loop closes in this level; an interstitial is then loaded.
    bool requestInterstitial = false;
    // The controller's judgement of a solved level: set the first frame in which every loop of
    // the level is closed at once, and kept for the rest of the level, even when a loop is
    // opened again. The form host watches it to celebrate; the controller never ends a level.
    bool AllLoopsClosedOnce = false;
    // Whether the level being played has been solved since it started (false with no level).
    static bool CurrentLevelSolved();
    TimeTracker trHeart;

    static constexpr double HeartbeatSeconds = 0.4;
    static constexpr float TextDelaySeconds = 0.1f;
    // Pieces rest at two thirds of their size: a one-cell piece is a unit across, which keeps it
    // at 48 pixels or more on the smallest window the game lays out for.
    static constexpr float RestingScale = 2.0f / 3;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnObjectSnapped(HighlightManager& sender, const EventArgs<DragDropInfo>& payload);
    void OnObjectDragging(HighlightManager& sender, const EventArgs<DragDropInfo>& payload);
    bool CanBeDragged(SceneObject* obj, Vec2 delta) override;
    void OnBatteryRotated();
    void OnSwitchClicked();
    void HandleInterstitialOpened(AdsController& sender, const EmptyArgs& payload);

    // The voltage formula of the level, written into "level_cien/loop_volt_desc0".
    void SetLoopsText();
    // Single-loop levels: the loop-voltage labels show while the loop is closed.
    void SetVoltagesVisibility();
    // The explanatory texts follow ShowAdvInfo.
    void onShowAdvInfoChanged();
    // The in-level toolbar hands over each change of its "i" toggle: the controller keeps the
    // flag, and the texts follow it.
    void setShowAdvInfo(bool shown);
    // The level's toolbar has started: the texts follow the flag from here on. A level without
    // one keeps the texts as the scene made them (an information line in its first frame).
    void toolbarStarted();

    // The level number: the build position of the controller's scene.
    int LevelNumber() const;
    // Builds the level's loop table from Elements and `slots` (done before the first frame).
    void InitLoopElements(const HighlightList& slots);
    // The loops of this level.
    LoopTable& Loops() const { return loops_.table(); }
    // What differs in this level: the rules taken when the level started (or, for a controller
    // asked outside a running level, those of its scene's number).
    const LevelRules& Rules() const;
    // Levels 1 to 4 and 6 have a single loop made of every component.
    bool IsOneLoopLevel() const;
    bool IsLoopClosed(int index) const;
    // Brightness 0..1 for the bulbs of a single-loop level.
    float GetLoopPower(int loopIndex) const;

    // The components whose name equals `nameStart` exactly, in Elements order.
    std::vector<ElectronicPuzzle*> GetPuzzlesByName(std::string_view nameStart) const;

  private:
    void collectLevel();
    void reportMissingToolbarOnce();
    void hookUpControls();
    void wireInfrastructure(SceneObject& infrastructure);
    void wireSlotManager(SceneObject& infrastructure);
    void pairComponentsWithSlots();
    void findLevelParts();
    void hookUpAds();

    // Components placed before the controller would show last frame's current.
    void checkFrameOrder() const;
    void showLoopVoltages(bool closed);
    void setLampPowers();
    void beatHeart();
    void showExtraVoltage();
    void askForInterstitialOnce();
    void judgeSolved(const CurrentLoopsManager* display);
    void pushOutAlternative(HighlightManager& slots, std::string_view snapped);

    std::string loopsText() const;

    const LevelRules* rules_ = nullptr;
    LoopEvaluation loops_{*this};
    // Looked up once before the first frame, so the frame update searches nothing.
    Ref<Text3D> formulaLabel_;
    Ref<Slider> levelSlider_;
    Ref<ElectronicPuzzle> levelBuzzer_;
    ElectronicPuzzleList wires_;
    Ref<AdsController> adsController_;
    Subscription snappedSubscription_;
    Subscription draggingSubscription_;
    Subscription openedSubscription_;
    std::vector<std::pair<Ref<RotateButton>, Subscription>> rotateButtons_;
    std::vector<std::pair<Ref<Switch>, Subscription>> switches_;
    bool hasToolbar_ = false;
    bool toolbarChecked_ = false;
};

}  // namespace tam
