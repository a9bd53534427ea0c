#include "game/workshop/WorkshopController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Prefs.h"
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/session/Engine.h"
#include "game/app/ApplicationService.h"
#include "game/common/CameraHelper.h"
#include "game/common/Factory.h"
#include "game/components/Bulb.h"
#include "game/components/Motor.h"
#include "game/components/Switch.h"
#include "game/dragsnap/Highlight.h"
#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"
#include "game/workshop/WorkshopStore.h"

namespace tam {
namespace {

constexpr int kCellCount = WorkshopBoard::kColumns * WorkshopBoard::kRows;

// The level in which the child first meets each kind, in the order of kAllPieceKinds; the motor
// is the workshop's own and is there from the start.
constexpr int kFirstLevel[] = {1, 1, 5, 1, 1, 6, 6, 4, 4, 1};
static_assert(std::size(kFirstLevel) == kAllPieceKinds.size());

std::size_t KindIndex(PieceKind kind) {
    return static_cast<std::size_t>(kind);
}

// The middle of a cell's side, from the cell's middle.
Vec3 SideOffset(Side side) {
    const float half = WorkshopController::CellSize / 2;
    switch (side) {
        case Side::East:
            return {half, 0, 0};
        case Side::North:
            return {0, half, 0};
        case Side::West:
            return {-half, 0, 0};
        case Side::South:
            return {0, -half, 0};
    }
    return {};
}

// Where an electron is after a share `t` of its way through a cell, along the middle of the wire
// as it is drawn: straight across from side to side, or, between two sides at right angles (a
// corner), round the quarter circle about the cell's corner that the two sides share.
Vec3 AlongWire(Vec3 middle, Side in, Side out, float t) {
    const Vec3 from = SideOffset(in);
    const Vec3 to = SideOffset(out);
    if (from.x * to.x + from.y * to.y != 0) {
        return middle + from + (to - from) * t;
    }
    const float turn = t * std::numbers::pi_v<float> / 2;
    return middle + from + to - to * std::cos(turn) - from * std::sin(turn);
}

// A piece is taken by the whole of its cell, however thin its picture (the battery fills half
// its cell's height), so that a small finger finds it in the tray and on the board.
void GrabByWholeCell(SceneObject& piece) {
    auto* box = piece.getComponent<BoxCollider2D>();
    const Vec3 scale = piece.node().localScale;
    if (box && scale.x > 0 && scale.y > 0) {
        box->size = {std::max(box->size.x, WorkshopController::CellSize / scale.x),
                     std::max(box->size.y, WorkshopController::CellSize / scale.y)};
    }
}

}  // namespace

void WorkshopController::Awake() {
    boardNode_ = object().findChild("board");
    trayNode_ = object().findChild("tray");
    piecesNode_ = object().findChild("pieces");
    heart_ = object().findChild("heart");
    if (!boardNode_ || !trayNode_ || !piecesNode_) {
        Log::error("WorkshopController " + object().path() +
                   " needs the children board, tray and pieces; the workshop stays empty");
    }
}

void WorkshopController::Start() {
    if (!boardNode_ || !trayNode_ || !piecesNode_) {
        return;
    }
    buildCells();
    buildElectrons();
    showReachedKinds();
    if (const std::string& prefs = Engine::current().prefs().filePath(); !prefs.empty()) {
        storePath_ = (std::filesystem::path(prefs).parent_path() / "workshop.json").string();
    }
    restoreBoard();
    boardChanged();
}

void WorkshopController::OnEnable() {
    touchHandlers_.attach([this](const FingerEvent& finger) { OnFingerDown(finger); },
                          [this](const FingerEvent& finger) { OnDrag(finger); },
                          [this](const FingerEvent& finger) { OnFingerUp(finger); });
}

void WorkshopController::OnDisable() {
    touchHandlers_.detach();
}

void WorkshopController::Update() {
    throwPendingLevers();
    followLevers();
    // The verdict is shown every frame (a few fields a piece), since a piece made this frame
    // finds its glow only before its own first frame; it is worked out only when the board changes.
    showVerdict();
    beatHeart();
    runElectrons();
}

void WorkshopController::buildCells() {
    for (int cell = 0; cell < kCellCount; ++cell) {
        SceneObject& slot = boardNode_->createChild("cell");
        slot.node().setPosition(cellCentre(cell));
        Sprite& picture = slot.addComponent<Sprite>();
        picture.image = "slot";
        picture.size = {CellSize, CellSize};
        picture.sortingOrder = -4;
        cells_[static_cast<std::size_t>(cell)] = &slot.addComponent<Highlight>();
    }
}

void WorkshopController::buildElectrons() {
    for (Ref<SceneObject>& electron : electrons_) {
        SceneObject& dot = piecesNode_->createChild("electron");
        Sprite& picture = dot.addComponent<Sprite>();
        picture.image = "electron";
        picture.size = {0.3f, 0.3f};
        picture.sortingOrder = 5;
        dot.setActive(false);
        electron = &dot;
    }
}

// Each electron of a flowing cell runs along its wire from the side where the current comes in
// to the side where it goes out; the others wait hidden.
void WorkshopController::runElectrons() {
    electronClock_ += Engine::current().time().deltaTime;
    for (std::size_t cell = 0; cell < flow_.size(); ++cell) {
        for (int k = 0; k < ElectronsPerCell; ++k) {
            SceneObject* dot =
                electrons_[cell * ElectronsPerCell + static_cast<std::size_t>(k)].get();
            if (!dot) {
                continue;
            }
            const std::optional<Flow>& flow = flow_[cell];
            dot->setActive(flow.has_value());
            if (!flow) {
                continue;
            }
            const double cycles = electronClock_ * ElectronCellsPerSecond * flow->speed +
                                  static_cast<double>(k) / ElectronsPerCell;
            const float t = static_cast<float>(cycles - std::floor(cycles));
            const Vec3 middle = cellCentre(static_cast<int>(cell));
            dot->node().setPosition(AlongWire(middle, flow->in, flow->out, t) + Vec3{0, 0, -0.5f});
        }
    }
}

// The tray shows the kinds the child has reached in the levels; WorkshopLayout places them.
void WorkshopController::showReachedKinds() {
    const int reached = ApplicationService::Instance().Progress.MaxEverPlayedLevel;
    for (PieceKind kind : kAllPieceKinds) {
        SceneObject* templ = trayNode_->findChild(PieceKindName(kind));
        if (!templ) {
            Log::error("the workshop's tray has no piece named " +
                       std::string(PieceKindName(kind)));
            continue;
        }
        // A piece has its template's own size in a cell (the battery's picture is two cells long at
        // full size, so its template is made at half) and TrayScale of it in the tray.
        templates_[KindIndex(kind)] = templ;
        cellScale_[KindIndex(kind)] = templ->node().localScale;
        GrabByWholeCell(*templ);
        templ->node().localScale = templ->node().localScale * TrayScale;
        templ->setActive(kFirstLevel[KindIndex(kind)] <= reached);
    }
}

void WorkshopController::restoreBoard() {
    if (storePath_.empty()) {
        return;
    }
    WorkshopStore::Loaded loaded = WorkshopStore::Load(storePath_);
    mayWrite_ = loaded.mayWrite;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const WorkshopCell& kept =
            loaded.board.At(cell % WorkshopBoard::kColumns, cell / WorkshopBoard::kColumns);
        if (!kept.piece || !templates_[KindIndex(*kept.piece)]) {
            continue;
        }
        if (SceneObject* piece = makePiece(*kept.piece, cellCentre(cell))) {
            place(cell, *piece, *kept.piece, kept.quarterTurns, kept.on);
        }
    }
}

Vec3 WorkshopController::cellCentre(int cell) const {
    const Vec3 middle = boardNode_ ? boardNode_->node().position() : Vec3{};
    const int rowNumber = cell / WorkshopBoard::kColumns;
    const auto column = static_cast<float>(cell % WorkshopBoard::kColumns);
    const auto row = static_cast<float>(rowNumber);
    return {middle.x + (column - (WorkshopBoard::kColumns - 1) / 2.0f) * CellSize,
            middle.y + (row - (WorkshopBoard::kRows - 1) / 2.0f) * CellSize, 0};
}

SceneObject* WorkshopController::makePiece(PieceKind kind, Vec3 at) {
    const SceneObject* templ = templates_[KindIndex(kind)].get();
    if (!templ) {
        return nullptr;
    }
    SceneObject* piece = Factory::Instantiate(*templ, at);
    if (piece) {
        // A kept board may hold a kind that the tray does not offer (yet): its hidden template
        // still makes a piece that shows.
        piece->setParent(piecesNode_.get());
        piece->node().localRotation = {};
        piece->setActive(true);
    }
    return piece;
}

void WorkshopController::OnFingerDown(const FingerEvent& finger) {
    if (held_) {
        return;  // one piece at a time: a second finger may press a button meanwhile
    }
    const Collider2D* hit = CameraHelper::ColliderUnder(finger.position);
    if (!hit) {
        return;
    }
    if (const std::optional<int> cell = placedCellUnder(*hit)) {
        const WorkshopCell state =
            board_.At(*cell % WorkshopBoard::kColumns, *cell / WorkshopBoard::kColumns);
        SceneObject& piece = placed_[static_cast<std::size_t>(*cell)]->object();
        held_ = Held{&piece, *state.piece, state.quarterTurns, state.on, cell, finger.finger};
        takeOut(*cell);
        boardChanged();
    } else if (const std::optional<PieceKind> kind = templateUnder(*hit)) {
        SceneObject* piece = makePiece(*kind, templates_[KindIndex(*kind)]->node().position());
        if (!piece) {
            return;
        }
        held_ = Held{piece, *kind, 0, false, std::nullopt, finger.finger};
    } else {
        return;
    }
    held_->object->node().localScale = cellScale_[KindIndex(held_->kind)];
    pressClock_.Reset();
}

void WorkshopController::OnDrag(const FingerEvent& finger) {
    CameraHelper* helper = CameraHelper::Instance.get();
    SceneObject* piece = held_ ? held_->object.get() : nullptr;
    if (!piece || !helper || finger.finger != held_->finger) {
        return;
    }
    Vec3 step = helper->GetWorldDelta(finger.delta);
    step.z = 0;
    if (!step.isFinite()) {
        return;
    }
    piece->node().setPosition(piece->node().position() + step);
    held_->moved = held_->moved || step.x != 0 || step.y != 0;
}

void WorkshopController::OnFingerUp(const FingerEvent& finger) {
    if (!held_ || finger.finger != held_->finger) {
        return;
    }
    Held held = *held_;
    held_.reset();
    SceneObject* piece = held.object.get();
    if (!piece) {
        return;
    }
    const bool tap = !held.moved && pressClock_.TotalSeconds() < TapSeconds;
    if (!held.moved) {
        // A placed piece tapped turns a quarter; one only rested on stays as it was; a piece
        // only touched in the tray goes back into its stack.
        if (held.fromCell) {
            place(*held.fromCell, *piece, held.kind, held.quarterTurns + (tap ? 1 : 0), held.on);
        } else {
            putBack(*piece);
        }
    } else if (const std::optional<int> cell = nearestCell(piece->node().position())) {
        if (const ElectronicPuzzle* occupant = placed_[static_cast<std::size_t>(*cell)].get()) {
            SceneObject& old = occupant->object();
            takeOut(*cell);
            putBack(old);
        }
        place(*cell, *piece, held.kind, held.quarterTurns, held.on);
        AudioService::PlayAction(ActionSounds::Snap);
    } else {
        putBack(*piece);
        AudioService::PlayAction(ActionSounds::Miss);
    }
    boardChanged();
    save();
}

std::optional<int> WorkshopController::placedCellUnder(const Collider2D& hit) const {
    for (int cell = 0; cell < kCellCount; ++cell) {
        const ElectronicPuzzle* piece = placed_[static_cast<std::size_t>(cell)].get();
        if (piece && piece->object().getComponent<Collider2D>() == &hit) {
            return cell;
        }
    }
    return std::nullopt;
}

std::optional<PieceKind> WorkshopController::templateUnder(const Collider2D& hit) const {
    for (PieceKind kind : kAllPieceKinds) {
        const SceneObject* templ = templates_[KindIndex(kind)].get();
        if (templ && templ->activeInHierarchy() && templ->getComponent<Collider2D>() == &hit) {
            return kind;
        }
    }
    return std::nullopt;
}

// The nearest cell, not the first within reach: on a tight grid the first is often the wrong one.
std::optional<int> WorkshopController::nearestCell(Vec3 at) const {
    std::optional<int> nearest;
    float best = Reach;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Vec3 centre = cellCentre(cell);
        const float distance = std::hypot(at.x - centre.x, at.y - centre.y);
        if (distance <= best) {
            best = distance;
            nearest = cell;
        }
    }
    return nearest;
}

void WorkshopController::place(int cell, SceneObject& object, PieceKind kind, int quarterTurns,
                               bool on) {
    const std::size_t index = static_cast<std::size_t>(cell);
    auto* piece = object.getComponent<ElectronicPuzzle>();
    Highlight* slot = cells_[index].get();
    if (!piece || !slot) {
        putBack(object);
        return;
    }
    const int turns = ((quarterTurns % 4) + 4) % 4;
    board_.At(cell % WorkshopBoard::kColumns, cell / WorkshopBoard::kColumns) = {kind, turns, on};
    object.node().setPosition(cellCentre(cell));
    object.node().localRotation = {0, 0, 90.0f * static_cast<float>(turns)};
    object.node().localScale = cellScale_[KindIndex(kind)];
    // A switch made this frame throws its lever once it has found it (before its first frame).
    leverPending_[index] = dynamic_cast<Switch*>(piece) && static_cast<Switch*>(piece)->On != on;
    piece->SnappedTo = slot;
    slot->SnappedPuzzle = piece;
    placed_[index] = piece;
}

void WorkshopController::takeOut(int cell) {
    const std::size_t index = static_cast<std::size_t>(cell);
    if (ElectronicPuzzle* piece = placed_[index].get()) {
        piece->SnappedTo = nullptr;
        piece->LoopIsClosed = false;
    }
    if (Highlight* slot = cells_[index].get()) {
        slot->SnappedPuzzle = nullptr;
    }
    placed_[index] = nullptr;
    leverPending_[index] = false;
    board_.At(cell % WorkshopBoard::kColumns, cell / WorkshopBoard::kColumns) = {};
}

void WorkshopController::putBack(SceneObject& object) {
    Engine::current().destroy(object);
}

void WorkshopController::OnClear() {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (ElectronicPuzzle* piece = placed_[static_cast<std::size_t>(cell)].get()) {
            SceneObject& object = piece->object();
            takeOut(cell);
            putBack(object);
        }
    }
    boardChanged();
    save();
}

void WorkshopController::OnHome() {
    ApplicationService::Instance().ShowMainMenu();
}

std::string WorkshopController::BoardText() const {
    return WorkshopStore::ToText(board_);
}

// Judged once for each change of the board, never in a frame where nothing changed.
void WorkshopController::boardChanged() {
    verdict_ = judge_.Judge(board_.Graph(&cellOf_));
    flow_.fill(std::nullopt);
    for (std::size_t i = 0; i < cellOf_.size(); ++i) {
        noteFlow(i, cellOf_[i]);
    }
    showVerdict();
}

void WorkshopController::showVerdict() {
    for (std::size_t i = 0; i < cellOf_.size(); ++i) {
        ElectronicPuzzle* piece = placed_[static_cast<std::size_t>(cellOf_[i])].get();
        if (!piece) {
            continue;
        }
        piece->LoopIsClosed = verdict_.Lit(i);
        if (auto* bulb = dynamic_cast<Bulb*>(piece)) {
            bulb->SetLampPower(verdict_.Power(i));
        }
        if (auto* motor = dynamic_cast<Motor*>(piece)) {
            motor->Speed = verdict_.Lit(i)
                               ? static_cast<float>(std::clamp(verdict_.current[i], -1.0, 1.0))
                               : 0.0f;
        }
    }
    if (SceneObject* heart = heart_.get()) {
        heart->setActive(verdict_.shortCircuit);
    }
}

void WorkshopController::noteFlow(std::size_t part, int cell) {
    const WorkshopCell& state =
        board_.At(cell % WorkshopBoard::kColumns, cell / WorkshopBoard::kColumns);
    const PieceTerminals terminals = TerminalsOf(*state.piece);
    if (!verdict_.Lit(part) || terminals.sides[2]) {
        return;
    }
    // Current runs through a piece from terminal 0 to 1 when positive; a battery counts what it
    // drives out of its + (terminal 0), so inside it the current runs from - to +.
    const bool battery = terminals.role == PartRole::Source;
    const bool forward = (verdict_.current[part] > 0) != battery;
    const Side first = Turned(*terminals.sides[0], state.quarterTurns);
    const Side second = Turned(*terminals.sides[1], state.quarterTurns);
    const float speed = static_cast<float>(std::min(1.0, std::abs(verdict_.current[part])));
    flow_[static_cast<std::size_t>(cell)] =
        Flow{forward ? first : second, forward ? second : first, std::max(speed, 0.25f)};
}

void WorkshopController::throwPendingLevers() {
    for (std::size_t cell = 0; cell < leverPending_.size(); ++cell) {
        auto* lever = dynamic_cast<Switch*>(placed_[cell].get());
        if (leverPending_[cell] && lever && lever->rot) {
            lever->SwitchState();
            leverPending_[cell] = false;
        }
    }
}

// A lever thrown by a tap changes the circuit: the board follows it.
void WorkshopController::followLevers() {
    bool changed = false;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (leverPending_[static_cast<std::size_t>(cell)]) {
            continue;
        }
        const auto* lever =
            dynamic_cast<const Switch*>(placed_[static_cast<std::size_t>(cell)].get());
        WorkshopCell& state =
            board_.At(cell % WorkshopBoard::kColumns, cell / WorkshopBoard::kColumns);
        if (lever && lever->On != state.on) {
            state.on = lever->On;
            changed = true;
        }
    }
    if (changed) {
        boardChanged();
        save();
    }
}

// Kept at once, so that leaving the scene or a crash loses nothing; not over a file that could
// not be read at the start.
void WorkshopController::save() const {
    if (mayWrite_ && !storePath_.empty()) {
        WorkshopStore::Save(board_, storePath_);
    }
}

void WorkshopController::beatHeart() {
    if (verdict_.shortCircuit && heartClock_.TotalSeconds() > HeartbeatSeconds) {
        heartClock_.Reset();
        if (AudioService* audio = AudioService::Instance.get()) {
            audio->PlaySound("Heartbeat", false);
        }
    }
}

}  // namespace tam
