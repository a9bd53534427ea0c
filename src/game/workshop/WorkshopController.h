#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"
#include "engine/core/Vec3.h"
#include "game/common/TouchHandlers.h"
#include "game/workshop/CircuitJudge.h"
#include "game/workshop/WorkshopBoard.h"

namespace tam {

class Collider2D;
class ElectronicPuzzle;
class Highlight;

// The workshop: an open board where the child builds circuits of their own from an endless tray
// of every piece they have met. A piece dropped near a cell snaps into the nearest one; a tap on
// a placed piece turns it a quarter; one dragged off the board goes back to the tray. The circuit
// judges itself (CircuitJudge) whenever the board changes, and the board is kept between visits.
//
// The scene gives it four direct children: "board" (where the cells go), "tray" (one template
// piece for each kind, named by kind: "wire", "battery", ...), "pieces" (where placed pieces go)
// and "heart" (shown while a battery is shorted).
class WorkshopController : public Behaviour {
  public:
    TAM_COMPONENT(WorkshopController)

    // The size of a cell: a level's slot.
    static constexpr float CellSize = 1.5f;
    // A piece let go this close to a cell's middle lands in it.
    static constexpr float Reach = 1.0f;
    // A stack in the tray is this share of its size in a cell: large enough for a small finger
    // on every window, small enough that two stacks go side by side beside the board.
    static constexpr float TrayScale = 0.8f;
    static constexpr double TapSeconds = 0.2;
    static constexpr double HeartbeatSeconds = 0.4;
    // Electrons cross a cell this many times a second at full current, two to a cell.
    static constexpr float ElectronCellsPerSecond = 1.2f;
    static constexpr int ElectronsPerCell = 2;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The clear button: every piece goes back to the tray.
    void OnClear();
    void OnHome();

    const WorkshopBoard& Board() const { return board_; }
    // The piece a finger holds, or none.
    SceneObject* HeldPiece() const { return held_ ? held_->object.get() : nullptr; }
    bool ShortCircuit() const { return verdict_.shortCircuit; }
    // The board as its file holds it, for the state dump.
    std::string BoardText() const;

  private:
    struct Held {
        Ref<SceneObject> object;
        PieceKind kind = PieceKind::Wire;
        int quarterTurns = 0;
        bool on = false;
        std::optional<int> fromCell;  // none: taken from the tray
        int finger = 0;
        bool moved = false;
    };

    void buildCells();
    void showReachedKinds();
    void restoreBoard();
    void OnFingerDown(const FingerEvent& finger);
    void OnDrag(const FingerEvent& finger);
    void OnFingerUp(const FingerEvent& finger);
    std::optional<int> placedCellUnder(const Collider2D& hit) const;
    std::optional<PieceKind> templateUnder(const Collider2D& hit) const;
    std::optional<int> nearestCell(Vec3 at) const;
    void place(int cell, SceneObject& object, PieceKind kind, int quarterTurns, bool on);
    void takeOut(int cell);
    void putBack(SceneObject& object);
    SceneObject* makePiece(PieceKind kind, Vec3 at);
    Vec3 cellCentre(int cell) const;
    void boardChanged();
    void save() const;
    void showVerdict();
    void followLevers();
    void throwPendingLevers();
    void beatHeart();
    void buildElectrons();
    void noteFlow(std::size_t part, int cell);
    void runElectrons();

    Ref<SceneObject> boardNode_;
    Ref<SceneObject> trayNode_;
    Ref<SceneObject> piecesNode_;
    Ref<SceneObject> heart_;
    std::array<Ref<SceneObject>, kAllPieceKinds.size()> templates_{};
    std::array<Vec3, kAllPieceKinds.size()> cellScale_{};
    std::array<Ref<Highlight>, WorkshopBoard::kColumns * WorkshopBoard::kRows> cells_{};
    std::array<Ref<ElectronicPuzzle>, WorkshopBoard::kColumns * WorkshopBoard::kRows> placed_{};

    // Where the current enters and leaves each cell, and how fast it runs; none where it does
    // not flow (or where it splits, in a three-armed wire).
    struct Flow {
        Side in = Side::West;
        Side out = Side::East;
        float speed = 0;
    };
    std::array<std::optional<Flow>, WorkshopBoard::kColumns * WorkshopBoard::kRows> flow_{};
    std::array<Ref<SceneObject>, WorkshopBoard::kColumns * WorkshopBoard::kRows * ElectronsPerCell>
        electrons_{};
    double electronClock_ = 0;  // seconds the electrons have run

    std::array<bool, WorkshopBoard::kColumns * WorkshopBoard::kRows> leverPending_{};

    WorkshopBoard board_;
    CircuitJudge judge_;
    CircuitVerdict verdict_;
    std::vector<int> cellOf_;
    std::optional<Held> held_;
    TimeTracker pressClock_;
    TimeTracker heartClock_;
    TouchHandlers touchHandlers_;
    std::string storePath_;
    bool mayWrite_ = true;
};

}  // namespace tam
