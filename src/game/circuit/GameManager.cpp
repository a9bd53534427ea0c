#include "game/circuit/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/Electron.h"
#include "game/circuit/PuzzleInLevel.h"
#include "game/components/Bulb.h"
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

bool sitsInSlot(const ElectronicPuzzle* component) {
    return component && component->SnappedTo;
}

bool plugged(const ElectronicPuzzle* component) {
    return component && component->PluggedIn();
}
bool lit(const ElectronicPuzzle* component) {
    return component && component->CarriesCurrent();
}

// A pushed-out piece lands beside its slot, down and to the right.
constexpr Vec3 kPushAside{1, -1, 0};

void pushAside(Puzzle& piece) {
    piece.node().setPosition(piece.node().position() + kPushAside);
}

// The first 3D text on the component or below it: its voltage label.
std::string labelOf(const ElectronicPuzzle& component) {
    const Text3D* label = component.object().getComponentInChildren<Text3D>();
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

void GameManager::Awake() {
    Instance = this;
    collectLevel();
}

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
    if (LevelNumber() == 8) {
        extraVoltage = scene.find("voltage_arrow_level");
        extraVoltageDesc = scene.find("voltage_desc1");
    }
}

void GameManager::Start() {
    hookUpToolbar();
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
    PuzzleInLevel::InitLoopElements(LevelNumber(), Elements, slots);
    findLevelParts();
    SetLoopsText();
    hookUpAds();
}

void GameManager::hookUpToolbar() {
    // The in-level toolbar announces changes of its toggle through onShowAdvInfoChanged; a
    // level without one keeps the texts as the scene made them.
    Log::info(
        "GameManager: the level has no in-level toolbar; the explanatory texts keep the state the "
        "scene gave them");
}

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
    if (DragDropManager* pieces = dragDropManager.get()) {
        manager->SetDragDropManager(*pieces);
    }
    manager->initScale = RestingScale;
    snappedSubscription_ = manager->OnObjectSnapped.subscribe(
        [this](HighlightManager& sender, const EventArgs<DragDropInfo>& e) {
            OnObjectSnapped(sender, e);
        });
    manager->HighlightSuffix = shadowPuzzleSuffix;
    draggingSubscription_ = manager->OnObjectDragging.subscribe(
        [this](HighlightManager& sender, const EventArgs<DragDropInfo>& e) {
            OnObjectDragging(sender, e);
        });
    pairComponentsWithSlots();
}

void GameManager::pairComponentsWithSlots() {
    for (const auto& component : *Elements) {
        const std::string& name = component->object().name();
        std::string slotPrefix = name + shadowPuzzleSuffix;
        // Level 7 lets wire pieces stand in for the resistors.
        if (LevelNumber() == 7 && slotPrefix == "wire_c") {
            slotPrefix = "resist_c";
        }
        highlightMgr->AddPuzzleToHighlight(name, slotPrefix);
    }
}

void GameManager::findLevelParts() {
    const Scene& scene = *object().scene();
    if (!scene.findObjectOfType<CurrentLoopsManager>()) {
        Log::error(
            "GameManager: the level has no current-flow display (CurrentLoopsManager); no loop is "
            "evaluated");
    }
    const SceneObject* formulaHolder = scene.find("level_cien");
    if (Node* formula = formulaHolder ? formulaHolder->node().find("loop_volt_desc0") : nullptr) {
        formulaLabel_ = formula->object().getComponent<Text3D>();
    }
    if (!formulaLabel_) {
        Log::error(
            "GameManager: the level has no \"level_cien\" with a 3D text \"loop_volt_desc0\"; the "
            "formula is not shown");
    }
    switch (LevelNumber()) {
        case 2:
            levelSlider_ = scene.findObjectOfType<Slider>();
            if (!levelSlider_) {
                Log::error("GameManager: level 2 has no slider; the bulbs burn by the loop alone");
            }
            break;
        case 7:
            for (ElectronicPuzzle* wire : GetPuzzlesByName("wire")) {
                wires_.emplace_back(wire);
            }
            break;
        case 8:
            levelBuzzer_ = required("buzzer");
            break;
        default:
            break;
    }
}

void GameManager::hookUpAds() {
    adsController_ = AdsController::Instance;
    AdsController* ads = adsController_.get();
    if (!ads) {
        Log::error("GameManager: the level has no advertising controller");
        return;
    }
    openedSubscription_ = ads->InterstitialOpened.subscribe(
        [this](AdsController& sender, const EmptyArgs& e) { HandleInterstitialOpened(sender, e); });
    if (LevelNumber() != 1) {
        ads->ShowInterstitial();
    }
}

// ---- events ----

void GameManager::OnObjectSnapped(HighlightManager&, const EventArgs<DragDropInfo>& payload) {
    const DragDropInfo& info = payload.Value;
    const std::string_view snapped =
        info.puzzle ? std::string_view(info.puzzle->object().name()) : std::string_view();
    switch (LevelNumber()) {
        case 4:
            pushOutAlternative(snapped, "resistor", "wire");
            break;
        case 6:
            pushOutAlternative(snapped, "resistor", "led");
            break;
        case 7:
            pushOutFormerOccupant(info);
            break;
        default:
            break;
    }
    Invoke("SetLoopsText", TextDelaySeconds);
}

// The two alternatives exclude each other: snapping one pushes the other out of its slot.
void GameManager::pushOutAlternative(std::string_view snapped, std::string_view first,
                                     std::string_view second) {
    if (snapped != first && snapped != second) {
        return;
    }
    ElectronicPuzzle* other = firstNamed(snapped == first ? second : first);
    Highlight* slot = other ? other->SnappedTo.get() : nullptr;
    if (!slot) {
        return;
    }
    Puzzle* held = slot->SnappedPuzzle ? slot->SnappedPuzzle.get() : other;
    pushAside(*held);
    slot->SnappedPuzzle = nullptr;
    held->SnappedTo = nullptr;
}

// A piece that the drop pushed out of the filled slot is moved aside and unplugged.
void GameManager::pushOutFormerOccupant(const DragDropInfo& info) {
    for (const auto& component : *Elements) {
        if (component.get() != info.puzzle && info.highlight &&
            component->SnappedTo == info.highlight) {
            pushAside(*component);
            component->SnappedTo = nullptr;
            return;
        }
    }
}

void GameManager::OnObjectDragging(HighlightManager&, const EventArgs<DragDropInfo>&) {
    if (AudioService* audio = AudioService::Instance.get()) {
        audio->Stop();
    }
    Invoke("SetLoopsText", TextDelaySeconds);
}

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
    if (LevelNumber() != 4) {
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
    if (count != 1) {
        Log::error("GameManager: level 4 should have exactly one switch but has " +
                   std::to_string(count));
        return;
    }
    found->SwitchState();
}

void GameManager::HandleInterstitialOpened(AdsController&, const EmptyArgs&) {
    Log::info("HandleInterstitialOpened event received");
}

// ---- every frame ----

void GameManager::Update() {
    evaluateLoops();
    setLampPowers();
    SetVoltagesVisibility();
    if (LevelNumber() == 7) {
        beatHeart();
    }
    showExtraVoltage();
    askForInterstitialOnce();
}

void GameManager::evaluateLoops() {
    closedLoopsCount = 0;
    CurrentLoopsManager* display = CurrentLoopsManager::Instance.get();
    const int loops = display ? display->NumberOfLoops() : 0;
    for (int index = 0; index < loops; ++index) {
        const bool closed = IsLoopClosed(index);
        // Held here: a slot-defined loop's list lives only as long as this handle.
        const auto members = PuzzleInLevel::GetLoopElements(index);
        for (const auto& component : *members) {
            if (ElectronicPuzzle* c = component.get()) {
                c->LoopIsClosed = closed;
            }
        }
        display->SetCurrentLoopVisible(index, closed);
        closedLoopsCount += closed ? 1 : 0;
    }
}

void GameManager::setLampPowers() {
    const int level = LevelNumber();
    const bool anyLoop = closedLoopsCount >= 1;
    for (const auto& entry : bulbs) {
        Bulb* bulb = entry.get();
        if (!bulb) {
            continue;
        }
        if (IsOneLoopLevel()) {
            const Slider* slider = level == 2 ? levelSlider_.get() : nullptr;
            bulb->SetLampPower(slider ? 1 - slider->Power() : GetLoopPower(0));
        } else if (level == 5 || level == 7) {
            bulb->SetLampPower(lit(bulb) ? 1.0f : 0.0f);
        }
        if (level == 8) {
            // Any closed loop lights the bulb and sounds the buzzer.
            bulb->SetLampPower(anyLoop ? 1.0f : 0.0f);
            bulb->LoopIsClosed = anyLoop && bulb->PluggedIn();
            if (ElectronicPuzzle* buzzer = levelBuzzer_.get()) {
                buzzer->LoopIsClosed = anyLoop;
            }
        }
    }
}

void GameManager::beatHeart() {
    const auto pluggedWires = std::ranges::count_if(
        wires_, [](const Ref<ElectronicPuzzle>& w) { return plugged(w.get()); });
    const bool beating = pluggedWires == 2 && IsLoopClosed(1);
    setActive(heartbeat, beating);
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

std::string GameManager::loopsText() const {
    switch (LevelNumber()) {
        case 2:
        case 3:
            return "V = V1+V2";
        case 4:
            return plugged(required("wire")) ? "V = V1" : "V = V1 + V2";
        case 5:
            return bulbChain();
        case 6:
            return "V = V1+V2+V3+V4";
        case 7:
            return resistorsAndBulbs();
        case 8:
            return closedLoopsCount == 0 ? "" : "V = V1";
        default:
            return "V = V1";
    }
}

std::vector<const ElectronicPuzzle*> GameManager::litBulbs() const {
    std::vector<const ElectronicPuzzle*> found;
    for (const auto& bulb : bulbs) {
        if (lit(bulb.get())) {
            found.push_back(bulb.get());
        }
    }
    return found;
}

std::string GameManager::bulbChain() const {
    const auto lamps = litBulbs();
    if (lamps.empty()) {
        return "";
    }
    std::string text = "V";
    for (const ElectronicPuzzle* bulb : lamps) {
        text += " = V" + labelOf(*bulb);
    }
    return text;
}

std::string GameManager::resistorsAndBulbs() const {
    std::vector<const ElectronicPuzzle*> resistors;
    for (const ElectronicPuzzle* resistor : GetPuzzlesByName("resist")) {
        if (lit(resistor)) {
            resistors.push_back(resistor);
        }
    }
    const auto lamps = litBulbs();
    if (resistors.empty() && lamps.empty()) {
        return "";
    }
    std::string text = "V";
    if (resistors.size() == 1) {
        text += " = " + labelOf(*resistors[0]);
    } else if (resistors.size() >= 2) {
        text += " = " + labelOf(*resistors[0]) + " + " + labelOf(*resistors[1]);
    }
    if (lamps.size() == 1) {
        text += " = V" + labelOf(*lamps[0]);
    } else if (lamps.size() >= 2) {
        text += " = V" + labelOf(*lamps[0]) + " + V" + labelOf(*lamps[1]);
    }
    return text;
}

void GameManager::SetVoltagesVisibility() {
    if (!IsOneLoopLevel()) {
        return;
    }
    const bool shown = ShowAdvInfo && IsLoopClosed(0);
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
    return scene ? scene->buildIndex() : 0;
}

bool GameManager::IsOneLoopLevel() const {
    const int level = LevelNumber();
    return level < 5 || level == 6;
}

ElectronicPuzzle* GameManager::firstNamed(std::string_view name) const {
    auto matches = GetPuzzlesByName(name);
    auto first = matches.begin();
    return first == matches.end() ? nullptr : *first;
}

ElectronicPuzzle* GameManager::required(std::string_view name) const {
    ElectronicPuzzle* component = firstNamed(name);
    if (!component && std::ranges::find(reportedMissing_, name) == reportedMissing_.end()) {
        reportedMissing_.emplace_back(name);
        Log::error("GameManager: level " + std::to_string(LevelNumber()) +
                   " has no component named " + std::string(name) +
                   ", its loop cannot close without it");
    }
    return component;
}

bool GameManager::IsLoopClosed(int index) const {
    if (!IsOneLoopLevel()) {
        return PuzzleInLevel::IsLoopClosed(index, LevelNumber());
    }
    return singleLoopClosed();
}

bool GameManager::singleLoopClosed() const {
    const auto total = static_cast<long>(Elements->size());
    const auto plugged = std::ranges::count_if(
        *Elements, [](const Ref<ElectronicPuzzle>& c) { return c && c->PluggedIn(); });
    if (plugged == total) {
        return true;
    }
    if (plugged < total - 1) {
        return false;
    }
    return oneLeftOutIsTheAlternative();
}

// Levels 4 and 6 offer two alternatives of which only one can sit in a slot, so a complete
// circuit there leaves exactly the other one out.
bool GameManager::oneLeftOutIsTheAlternative() const {
    switch (LevelNumber()) {
        case 4: {
            const ElectronicPuzzle* wire = required("wire");
            const ElectronicPuzzle* resistor = required("resistor");
            return sitsInSlot(wire) || sitsInSlot(resistor);
        }
        case 6: {
            const ElectronicPuzzle* led = required("led");
            const ElectronicPuzzle* resistor = required("resistor");
            // A reversed battery drives no current through the LED.
            if (batteryRotated && sitsInSlot(led)) {
                return false;
            }
            return sitsInSlot(resistor) || sitsInSlot(led);
        }
        default:
            return false;
    }
}

float GameManager::GetLoopPower(int loopIndex) const {
    if (!IsLoopClosed(loopIndex)) {
        return 0;
    }
    switch (LevelNumber()) {
        case 4:
            return sitsInSlot(firstNamed("wire")) ? 1.0f : 0.5f;
        case 6:
            return sitsInSlot(firstNamed("resistor")) ? 0.25f : 1.0f / 3.0f;
        case 3:
            return 0.5f;
        default:
            return 1.0f;
    }
}

}  // namespace tam
