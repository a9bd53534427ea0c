/*
 * Runs one circuit level from loading to teardown. Awake picks the level's rules and gathers its
 * parts, and Start connects them to the drag, slot, loop, formula and advertising code. Each
 * Update evaluates the loops first and then derives the solved flag, lamps, voltage labels and
 * heartbeat from that result. Snaps, drags and switch turns arrive as events; they do not evaluate
 * anything themselves but schedule a rewrite of the formula shortly afterwards. Parts that a level
 * lacks leave empty references, which the later steps skip.
 */
#include "game/circuit/GameManager.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/ApplicationService.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/Electron.h"
#include "game/circuit/FormulaText.h"
#include "game/components/Bulb.h"
#include "game/components/RotateButton.h"
#include "game/components/Slider.h"
#include "game/components/Switch.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/paths/PathService.h"

namespace tam {
namespace {

bool plugged(const ElectronicPuzzle* component) {
    return component && component->PluggedIn();
}
bool lit(const ElectronicPuzzle* component) {
    return component && component->CarriesCurrent();
}

// The first 3D text on the component or below it: its voltage label, read also while the
// advanced information keeps it hidden.
std::string labelOf(const ElectronicPuzzle& component) {
    const Text3D* label = component.object().getComponentInChildren<Text3D>(true);
    return label ? label->text : std::string();
}

void setActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) {
        o->setActive(active);
    }
}

// Electrons below `node` that are active at this moment.
void reverseActiveElectrons(const Node& node) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const SceneObject& child = node.child(i).object();
        // Skips the whole branch below a hidden object. Its electrons need no reversal here: they
        // take their direction from batteryRotated when they are enabled again.
        if (!child.activeInHierarchy()) {
            continue;
        }
        for (Electron* electron : child.getComponents<Electron>()) {
            electron->SwitchDir();
        }
        reverseActiveElectrons(child.node());
    }
}

}  // namespace

Ref<GameManager> GameManager::Instance;

// Does the work that Start relies on: the rules and the lists of components and bulbs must be
// there before any wiring.
void GameManager::Awake() {
    Instance = this;
    // Every level has its controller, so the level on screen is the current one however it was
    // reached: through the application service, or straight from the command line.
    ApplicationService::Instance().LevelStarted(LevelNumber());
    rules_ = &LevelRules::For(LevelNumber());
    collectLevel();
}

// Appends to the lists without clearing them, so a second call would enter every part twice.
void GameManager::collectLevel() {
    const Scene& scene = *object().scene();
    for (SceneObject* desc : scene.findAllWithTag("adv_desc")) {
        Descs.emplace_back(desc);
    }
    for (SceneObject* label : scene.findAllWithTag("loop_volt_desc")) {
        LoopVoltDesc.emplace_back(label);
    }
    for (ElectronicPuzzle* component : scene.findObjectsOfType<ElectronicPuzzle>()) {
        Elements->emplace_back(component);
    }
    for (Bulb* bulb : scene.findObjectsOfType<Bulb>()) {
        bulbs.emplace_back(bulb);
    }
    heartbeat = scene.find("heart");
    setActive(heartbeat, false);
    // Levels whose rules name no extra arrow keep both references empty, which makes
    // showExtraVoltage do nothing for them.
    if (!Rules().extraVoltageArrow.empty()) {
        extraVoltage = scene.find(Rules().extraVoltageArrow);
        extraVoltageDesc = scene.find(Rules().extraVoltageLabel);
    }
}

// The order matters. The drag manager is found before the slot manager is connected to it, the
// loop table is built before the level's parts are looked up through the loop evaluation, and the
// formula label is found before SetLoopsText writes to it.
void GameManager::Start() {
    Scene& scene = *object().scene();
    SceneObject* infrastructure = scene.find("4 - Infrastructure");
    if (infrastructure) {
        wireInfrastructure(*infrastructure);
    } else {
        Log::error(
            "GameManager: the level has no \"4 - Infrastructure\" object; its pieces cannot be "
            "dragged or snapped");
    }
    pathManager = scene.findObjectOfType<PathService>();
    HighlightList slots;
    for (Highlight* slot : scene.findObjectsOfType<Highlight>()) {
        slots.emplace_back(slot);
    }
    if (infrastructure) {
        wireSlotManager(*infrastructure);
    }
    InitLoopElements(slots);
    checkFrameOrder();
    findLevelParts();
    hookUpControls();
    SetLoopsText();
    hookUpAds();
}

// The engine updates components in scene order, and the controller hands every component the
// current it carries this frame, so it must come first.
void GameManager::checkFrameOrder() const {
    const SceneObject* controller = &object();
    bool controllerSeen = false;
    const SceneObject* early = nullptr;
    object().scene()->forEachActive([&](SceneObject& candidate) {
        // The controller is marked as seen before the test below, so a component on the
        // controller's own object is not reported. Only the first early component is kept for the
        // message.
        controllerSeen = controllerSeen || &candidate == controller;
        if (!controllerSeen && !early && candidate.getComponent<ElectronicPuzzle>()) {
            early = &candidate;
        }
    });
    if (early) {
        Log::error("GameManager: the component \"" + early->name() +
                   "\" comes before the level controller in the scene, so it shows the current of "
                   "the frame before");
    }
}

void GameManager::toolbarStarted() {
    hasToolbar_ = true;
    onShowAdvInfoChanged();
}

void GameManager::setShowAdvInfo(bool shown) {
    ShowAdvInfo = shown;
    onShowAdvInfoChanged();
}

// Every toolbar has started before the first update.
void GameManager::reportMissingToolbarOnce() {
    if (toolbarChecked_) {
        return;
    }
    toolbarChecked_ = true;
    if (!hasToolbar_) {
        Log::info(
            "GameManager: the level has no in-level toolbar; the explanatory texts keep the state "
            "the scene gave them");
    }
}

// The owner set here is asked through CanBeDragged whether a piece may move. The slider's separate
// drag manager gets the same owner, but no list of pieces from here.
void GameManager::wireInfrastructure(SceneObject& infrastructure) {
    dragDropManager = infrastructure.getComponent<DragDropManager>();
    if (DragDropManager* manager = dragDropManager.get()) {
        manager->setOwner(this);
        std::vector<Ref<SceneObject>> pieces;
        for (const auto& component : *Elements) {
            pieces.emplace_back(&component->object());
        }
        manager->SetObjects(std::move(pieces));
    } else {
        Log::error(
            "GameManager: \"4 - Infrastructure\" has no drag manager; pieces cannot be dragged");
    }
    if (Node* sliderManager = infrastructure.node().find("SliderDragDropMgr")) {
        if (auto* manager = sliderManager->object().getComponent<DragDropManager>()) {
            manager->setOwner(this);
        }
    }
}

void GameManager::wireSlotManager(SceneObject& infrastructure) {
    highlightMgr = infrastructure.getComponent<HighlightManager>();
    HighlightManager* manager = highlightMgr.get();
    if (!manager) {
        Log::error("GameManager: \"4 - Infrastructure\" has no slot manager; pieces cannot snap");
        return;
    }
    // Without a drag manager the slot manager still gets its scale, suffix and event handlers.
    if (DragDropManager* pieces = dragDropManager.get()) {
        manager->SetDragDropManager(*pieces);
    }
    manager->initScale = RestingScale;
    // Both handlers reach this controller through a captured pointer, so they must not outlive it.
    snappedSubscription_ = manager->OnObjectSnapped.subscribe(
        [this](HighlightManager& sender, const EventArgs<DragDropInfo>& e) {
            OnObjectSnapped(sender, e);
        });
    manager->HighlightSuffix = shadowPuzzleSuffix;
    draggingSubscription_ = manager->OnObjectDragging.subscribe(
        [this](HighlightManager& sender, const EventArgs<DragDropInfo>& e) {
            OnObjectDragging(sender, e);
        });
    // Must stay behind the check for a missing slot manager, because the pairing uses highlightMgr
    // without testing it.
    pairComponentsWithSlots();
}

// One registration per distinct name: a second registration of the same name would only list
// the same slots again after the first copies, which decide, and cost a walk of the level.
void GameManager::pairComponentsWithSlots() {
    const LevelRules& rules = Rules();
    std::unordered_set<std::string_view> registered;
    for (const auto& component : *Elements) {
        const std::string& name = component->object().name();
        if (!registered.insert(name).second) {
            continue;
        }
        // A component named "bulb" gets the slot prefix "bulb_c". The alias below is compared with
        // this full prefix, so the rules must spell it with the suffix included.
        std::string slotPrefix = name + shadowPuzzleSuffix;
        // Some pieces stand in for others (the wires of the resistor slots).
        if (!rules.slotAliasFrom.empty() && slotPrefix == rules.slotAliasFrom) {
            slotPrefix = rules.slotAliasTo;
        }
        highlightMgr->AddPuzzleToHighlight(name, slotPrefix);
    }
}

void GameManager::findLevelParts() {
    const Scene& scene = *object().scene();
    // Checked for the error line only. Update fetches the display through
    // CurrentLoopsManager::Instance in each frame.
    if (!scene.findObjectOfType<CurrentLoopsManager>()) {
        Log::error(
            "GameManager: the level has no current-flow display (CurrentLoopsManager); no loop is "
            "evaluated");
    }
    const SceneObject* formulaHolder = scene.find("level_cien");
    // A missing holder, a missing child and a child without a 3D text all end in the same empty
    // label and the one error below.
    if (Node* formula = formulaHolder ? formulaHolder->node().find("loop_volt_desc0") : nullptr) {
        formulaLabel_ = formula->object().getComponent<Text3D>();
    }
    if (!formulaLabel_) {
        Log::error(
            "GameManager: the level has no \"level_cien\" with a 3D text \"loop_volt_desc0\"; the "
            "formula is not shown");
    }
    const LevelRules& rules = Rules();
    if (rules.lamps == Lamps::Slider) {
        levelSlider_ = scene.findObjectOfType<Slider>();
        if (!levelSlider_) {
            Log::error("GameManager: level " + std::to_string(LevelNumber()) +
                       " has no slider; the bulbs burn by the loop alone");
        }
    }
    // Collected here so that beatHeart only has to count which of these wires are plugged in.
    if (rules.shortCircuit.heartbeat) {
        for (ElectronicPuzzle* wire : loops_.named(rules.shortCircuit.piece)) {
            wires_.emplace_back(wire);
        }
    }
    if (rules.lamps == Lamps::AnyLoop) {
        levelBuzzer_ = loops_.required(rules.anyLoopBuzzer);
    }
}

// The rotate buttons reverse the battery; a switch turned by a tap changes the formula as a
// snap does, so it is rewritten after it too.
void GameManager::hookUpControls() {
    const Scene& scene = *object().scene();
    for (RotateButton* button : scene.findObjectsOfType<RotateButton>()) {
        rotateButtons_.emplace_back(
            button, button->BatteryReversed.subscribe(
                        [this](RotateButton&, const EmptyArgs&) { OnBatteryRotated(); }));
    }
    for (const auto& component : *Elements) {
        // Switches are picked out of the shared component list by their type, not by name.
        if (auto* lever = dynamic_cast<Switch*>(component.get())) {
            switches_.emplace_back(lever,
                                   lever->StateChanged.subscribe([this](Switch&, const EmptyArgs&) {
                                       // The formula depends on closedLoopsCount, which only
                                       // Update refreshes. Written straight from the event, the
                                       // text would still describe the board before the turn; the
                                       // 0.1 second delay lets an evaluation come first.
                                       Invoke("SetLoopsText", TextDelaySeconds);
                                   }));
        }
    }
}

void GameManager::hookUpAds() {
    adsController_ = AdsController::Instance;
    AdsController* ads = adsController_.get();
    if (!ads) {
        Log::error("GameManager: the level has no advertising controller");
        return;
    }
    // Subscribed before the interstitial is shown below, so that the opening of that one is
    // reported too.
    openedSubscription_ = ads->InterstitialOpened.subscribe(
        [this](AdsController& sender, const EmptyArgs& e) { HandleInterstitialOpened(sender, e); });
    if (Rules().interstitialAtStart) {
        ads->ShowInterstitial();
    }
}

void GameManager::OnDestroy() {
    // Without a controller nobody shows the advanced information.
    for (const auto& component : *Elements) {
        if (ElectronicPuzzle* c = component.get()) {
            c->ShowAdvInfo = false;
        }
    }
}

// ---- events ----

// A piece dropped on an occupied slot has had the occupant pushed out by the slot manager
// already (level 7's rule among them).
void GameManager::OnObjectSnapped(HighlightManager& slots, const EventArgs<DragDropInfo>& payload) {
    const DragDropInfo& info = payload.Value;
    // A payload without a puzzle gives an empty name instead of a null access.
    const std::string_view snapped =
        info.puzzle ? std::string_view(info.puzzle->object().name()) : std::string_view();
    if (Rules().alternatives.any()) {
        pushOutAlternative(slots, snapped);
    }
    Invoke("SetLoopsText", TextDelaySeconds);
}

// The two alternatives exclude each other: snapping one sends the other out of its slot home.
void GameManager::pushOutAlternative(HighlightManager& slots, std::string_view snapped) {
    const std::string_view first = Rules().alternatives.first;
    const std::string_view second = Rules().alternatives.second;
    if (snapped != first && snapped != second) {
        return;
    }
    // Looks for the counterpart of the piece just snapped: if the first alternative was snapped,
    // the second is sought, and the other way round. Nothing happens if it does not exist or sits
    // in no slot.
    ElectronicPuzzle* other = loops_.firstNamed(snapped == first ? second : first);
    Highlight* slot = other ? other->SnappedTo.get() : nullptr;
    if (!slot) {
        return;
    }
    // The slot's own record of its occupant goes first; the counterpart itself is used when the
    // slot holds no record.
    Puzzle* held = slot->SnappedPuzzle ? slot->SnappedPuzzle.get() : other;
    slots.PushOut(*held);
    slot->SnappedPuzzle = nullptr;
}

void GameManager::OnObjectDragging(HighlightManager&, const EventArgs<DragDropInfo>&) {
    if (AudioService* audio = AudioService::Instance.get()) {
        audio->Stop();
    }
    Invoke("SetLoopsText", TextDelaySeconds);
}

// A slider moves only as far as its own CanMove allows, judged by the horizontal part of the
// movement. Other objects may be dragged freely, and null is refused.
bool GameManager::CanBeDragged(SceneObject* obj, Vec2 delta) {
    if (!obj) {
        return false;
    }
    if (const Slider* slider = obj->getComponent<Slider>()) {
        return slider->CanMove(delta.x);
    }
    return true;
}

void GameManager::OnBatteryRotated() {
    // Flipped rather than set, so two calls restore the first state. Electrons enabled later read
    // this flag, while those already running are reversed one by one below.
    batteryRotated = !batteryRotated;
    if (const PathService* paths = pathManager.get()) {
        reverseActiveElectrons(paths->node());
    }
    for (const auto& component : *Elements) {
        if (ElectronicPuzzle* c = component.get()) {
            c->OnBatteryRotated();
        }
    }
    ElectronicPuzzle::turnArrowOver(extraVoltage.get());
}

void GameManager::OnSwitchClicked() {
    Log::info("OnSwitchClicked ");
    if (!Rules().switchClickToggles) {
        return;
    }
    Switch* found = nullptr;
    int count = 0;
    for (const auto& component : *Elements) {
        if (auto* lever = dynamic_cast<Switch*>(component.get())) {
            found = lever;
            ++count;
        }
    }
    // The click does not say which switch is meant, so it is acted on only when there is exactly
    // one. With none or several the error is logged and no switch moves; past this check `found`
    // is set.
    if (count != 1) {
        Log::error("GameManager: level " + std::to_string(LevelNumber()) +
                   " should have exactly one switch but has " + std::to_string(count));
        return;
    }
    found->SwitchState();
}

void GameManager::HandleInterstitialOpened(AdsController&, const EmptyArgs&) {
    Log::info("HandleInterstitialOpened event received");
}

// ---- every frame ----

void GameManager::Update() {
    reportMissingToolbarOnce();
    CurrentLoopsManager* display = CurrentLoopsManager::Instance.get();
    // Must come before the steps below, which read this count or ask the evaluation which loops
    // closed in this frame.
    closedLoopsCount = loops_.evaluate(display, ShowAdvInfo);
    judgeSolved(display);
    setLampPowers();
    showLoopVoltages(loops_.closedThisFrame(0));
    if (Rules().shortCircuit.heartbeat) {
        beatHeart();
    }
    showExtraVoltage();
    askForInterstitialOnce();
}

bool GameManager::CurrentLevelSolved() {
    const GameManager* level = Instance.get();
    return level && level->AllLoopsClosedOnce;
}

void GameManager::judgeSolved(const CurrentLoopsManager* display) {
    // The test for more than zero matters for a display without overlays: 0 closed of 0 loops
    // would otherwise count as solved. With three loops, two closed are not enough; the third sets
    // the flag, and nothing here clears it again.
    if (!AllLoopsClosedOnce && display && closedLoopsCount > 0 &&
        closedLoopsCount == display->NumberOfLoops()) {
        AllLoopsClosedOnce = true;
        Log::info("GameManager: every loop of level " + std::to_string(LevelNumber()) +
                  " is closed");
    }
}

// Applies the level's one lamp rule to all its bulbs. The loop power is worked out only for the
// two rules that use it.
void GameManager::setLampPowers() {
    const Lamps lamps = Rules().lamps;
    const bool anyLoop = closedLoopsCount >= 1;
    const Slider* slider = levelSlider_.get();
    // The same for every bulb, and it counts every component: worked out once per frame.
    const float power = lamps == Lamps::Slider || lamps == Lamps::LoopPower
                            ? loops_.loopPower(loops_.closedThisFrame(0))
                            : 0;
    for (const auto& entry : bulbs) {
        Bulb* bulb = entry.get();
        if (!bulb) {
            continue;
        }
        switch (lamps) {
            case Lamps::Slider:
                // The lamp dims as the slider's power grows: 0.25 on the slider gives 0.75. If the
                // level has no slider, the loop power takes over.
                bulb->SetLampPower(slider ? 1 - slider->Power() : power);
                break;
            case Lamps::LoopPower:
                bulb->SetLampPower(power);
                break;
            case Lamps::LitAtFull:
                bulb->SetLampPower(lit(bulb) ? 1.0f : 0.0f);
                break;
            case Lamps::AnyLoop:
                // Any closed loop gives full power to every bulb, plugged in or not, but only
                // plugged-in bulbs are marked as part of a closed loop.
                bulb->SetLampPower(anyLoop ? 1.0f : 0.0f);
                bulb->LoopIsClosed = anyLoop && bulb->PluggedIn();
                break;
            case Lamps::Untouched:
                break;
        }
    }
    // Kept outside the bulb loop so that the buzzer is updated once, even in a level without
    // bulbs.
    if (lamps == Lamps::AnyLoop) {
        if (ElectronicPuzzle* buzzer = levelBuzzer_.get()) {
            buzzer->LoopIsClosed = anyLoop;
        }
    }
}

void GameManager::beatHeart() {
    const auto pluggedWires =
        std::count_if(wires_.begin(), wires_.end(),
                      [](const Ref<ElectronicPuzzle>& w) { return plugged(w.get()); });
    // Needs exactly two plugged wires, so one or three do not count, and also the loop with index
    // 1, the second one, closed in this frame.
    const bool beating = pluggedWires == 2 && loops_.closedThisFrame(1);
    setActive(heartbeat, beating);
    // The heart shows in every beating frame, but the sound waits until more than 0.4 seconds have
    // passed. The clock restarts even when there is no audio service.
    if (beating && trHeart.TotalSeconds() > HeartbeatSeconds) {
        trHeart.Reset();
        if (AudioService* audio = AudioService::Instance.get()) {
            audio->PlaySound("Heartbeat", false);
        }
    }
}

void GameManager::showExtraVoltage() {
    if (extraVoltage) {
        const bool shown = closedLoopsCount >= 1;
        setActive(extraVoltage, shown);
        setActive(extraVoltageDesc, shown);
    }
}

void GameManager::askForInterstitialOnce() {
    if (closedLoopsCount >= 1 && !requestInterstitial) {
        // Set whether or not an advertising controller exists, so the request is tried once per
        // level and not in each later frame.
        requestInterstitial = true;
        if (AdsController* ads = adsController_.get()) {
            ads->RequestInterstitial();
        }
    }
}

// ---- voltage and loop texts ----

void GameManager::SetLoopsText() {
    if (Text3D* label = formulaLabel_.get()) {
        label->text = loopsText();
    }
}

// Gathers the facts in list order and leaves the wording to formulaText. An unlit part contributes
// no label, so the text follows the current and not merely what is plugged in.
std::string GameManager::loopsText() const {
    const LevelRules& rules = Rules();
    FormulaFacts facts;
    facts.preferredPlugged = plugged(loops_.preferredAlternative());
    facts.anyLoopClosed = closedLoopsCount > 0;
    // Levels whose rules name no resistor skip the search and leave the resistor list empty.
    if (!rules.resistor.empty()) {
        for (const ElectronicPuzzle* resistor : loops_.named(rules.resistor)) {
            if (lit(resistor)) {
                facts.litResistors.push_back(labelOf(*resistor));
            }
        }
    }
    for (const auto& bulb : bulbs) {
        if (lit(bulb.get())) {
            facts.litBulbs.push_back(labelOf(*bulb));
        }
    }
    return formulaText(rules, facts);
}

// Asks IsLoopClosed directly, whereas Update passes the result of its own evaluation to the same
// helper.
void GameManager::SetVoltagesVisibility() {
    showLoopVoltages(IsLoopClosed(0));
}

void GameManager::showLoopVoltages(bool closed) {
    // Levels with several loops leave here, so their loop-voltage labels keep the state they have.
    if (!IsOneLoopLevel()) {
        return;
    }
    const bool shown = ShowAdvInfo && closed;
    for (const auto& label : LoopVoltDesc) {
        setActive(label, shown);
    }
}

void GameManager::onShowAdvInfoChanged() {
    for (const auto& desc : Descs) {
        setActive(desc, ShowAdvInfo);
    }
}

int GameManager::LevelNumber() const {
    const Scene* scene = object().scene();
    // A controller without a scene reports level 0.
    return scene ? scene->buildIndex() : 0;
}

const LevelRules& GameManager::Rules() const {
    // rules_ is empty until Awake has run; until then the rules are looked up by level number on
    // each call.
    return rules_ ? *rules_ : LevelRules::For(LevelNumber());
}

bool GameManager::IsOneLoopLevel() const {
    return Rules().oneLoop;
}

std::vector<ElectronicPuzzle*> GameManager::GetPuzzlesByName(std::string_view nameStart) const {
    return loops_.named(nameStart);
}

void GameManager::InitLoopElements(const HighlightList& slots) {
    loops_.buildTable(slots);
}

bool GameManager::IsLoopClosed(int index) const {
    return loops_.IsLoopClosed(index);
}

// Takes the loop's state from IsLoopClosed, while setLampPowers uses the state found in the
// current frame.
float GameManager::GetLoopPower(int loopIndex) const {
    return loops_.loopPower(IsLoopClosed(loopIndex));
}

}  // namespace tam
