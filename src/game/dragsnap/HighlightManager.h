#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "game/dragsnap/DragDropInfo.h"

namespace tam {

class DragDropManager;
class Highlight;
class Puzzle;

// The slot manager: knows which slots each piece may snap into (paired by name prefix when the
// level starts) and, while the player drags, lights the marker of the first slot in reach,
// snaps the piece in on release and reports both.
//
// A paired piece rests at `initScale` at its own depth; while dragged it is full size at
// `draggedZ`, so that it passes over everything; snapped it is full size at its resting depth.
// A piece never rests on the board outside a slot: one let go where no slot takes it, or pushed
// out of its slot, glides home to its place in the tray (where it lay when it was paired, until
// the level's layout moves it), with
// a soft "miss" sound when the child let it go there. A tap without a drag leaves a piece where
// it is, in its slot or at home.
class HighlightManager : public Behaviour {
  public:
    using InfoEvent = Event<HighlightManager, EventArgs<DragDropInfo>>;

    TAM_COMPONENT(HighlightManager)

    // The drag manager whose events are handled (the latest one set).
    Ref<DragDropManager> dragDropMgr;
    // Names of the objects below which pieces and slots are searched; empty: below this object.
    std::string puzzleParentTransformName;
    std::string hightlightParentTransformName;
    // Name of every slot's marker child.
    std::string highlightChild;
    Ref<SceneObject> puzzleParentTransform;
    Ref<SceneObject> hightlightParentTransform;
    // Snap radius in world units, in the x-y plane.
    float MinHighlightDistance = 1.0f;
    // Raised when a piece snaps into a slot, and on every handled drag step.
    InfoEvent OnObjectSnapped;
    InfoEvent OnObjectDragging;
    // Uniform scale of a piece that is neither snapped nor dragged.
    float initScale = 1.0f;
    // The slot-name suffix the level uses; kept for the level's own bookkeeping.
    std::string HighlightSuffix = "Ph";
    // Hide every slot object when it is paired.
    bool hideHightlight = true;
    // Depth of a piece while it is dragged.
    float draggedZ = -10.0f;

    // Handles the drag and release events of `manager`; each call subscribes once more.
    void SetDragDropManager(DragDropManager& manager);
    // Pairs every piece found by `puzzleNameBegin` with every slot found by `highlightNameBegin`.
    void AddPuzzleToHighlight(std::string_view puzzleNameBegin,
                              std::string_view highlightNameBegin);
    // Shows or hides the slot's marker.
    void ShowHighlight(Highlight& slot, bool active);
    // Takes a piece out of its slot and sends it home: it is unplugged at once and glides, at its
    // resting scale, to its place in the tray. A drop into an occupied slot pushes the occupant
    // out this way.
    void PushOut(Puzzle& piece);
    // Where the piece rests when it is not in a slot; none for a piece that was never paired.
    std::optional<Vec3> HomeOf(const SceneObject& piece) const;
    // Moves the piece's home in the plane (its resting depth stays), when the level lays its
    // tray out anew; a piece on its way home goes on to the new place.
    void SetHome(const SceneObject& piece, Vec2 place);
    static constexpr float GlideSeconds = 0.3f;
    // The slots the piece may snap into, in pairing order (a slot paired twice is listed twice).
    std::vector<Highlight*> HighlightsOf(const SceneObject& piece) const;

    // The drag manager's step and release, for the piece it picked.
    void HandleObjectDragged(SceneObject& piece);
    void HandleObjectDraggEnded(SceneObject& piece);

    void Start() override;
    // Moves the pieces that are on their way home.
    void Update() override;

  private:
    struct SlotLink {
        Ref<Highlight> slot;
        Ref<SceneObject> marker;
    };
    // The slots one registration found, shared by every piece it found: a level with many
    // copies of a piece keeps one list, not one per copy.
    using SlotList = std::vector<SlotLink>;
    struct PieceSlots {
        Ref<SceneObject> piece;
        Ref<Puzzle> puzzle;
        // The piece's registrations, in order, as places in slotLists_.
        std::vector<std::size_t> lists;
        // The depth the piece rested at before its current drag; set from its first drag step
        // until its release, so that the release puts it back exactly there.
        std::optional<float> restingZ;
        // Where it lay when it was paired: its place in the tray.
        Vec3 home;
        // On its way home: where it set off and how far along (0..1) it is.
        bool gliding = false;
        Vec3 glideFrom;
        float glided = 0;
    };

    template <class Table>
    static auto* entryIn(Table& table, const SceneObject& piece);
    PieceSlots* entryFor(const SceneObject& piece);
    const PieceSlots* entryFor(const SceneObject& piece) const;
    void resolveParent(const std::string& name, Ref<SceneObject>& parent, bool& reported);
    const Node& searchStart(const Ref<SceneObject>& parent) const;
    std::vector<Node*> GetPuzzles(std::string_view puzzleNameBegin) const;
    void AddHightlights(const std::vector<Node*>& puzzles, const std::vector<Node*>& highlights);
    static bool anyPuzzle(const std::vector<Node*>& puzzles);
    void prepareSlot(SceneObject& slotObject, bool paired, SlotList& list);
    // Calls `visit` with each of the piece's slots in pairing order until it returns true.
    template <class Visit>
    bool forEachSlot(const PieceSlots& entry, Visit visit) const;
    SceneObject* markerOf(SceneObject& slotObject);
    void lightFirstSlotInReach(const PieceSlots& entry, const SceneObject& piece);
    void snapInto(PieceSlots& entry, const SlotLink& link);
    void sendHome(PieceSlots& entry);
    static void glide(PieceSlots& entry, float seconds);
    static void setMarker(const SlotLink& link, bool shown);

    std::unordered_map<const SceneObject*, PieceSlots> puzzleToHighlight_;
    std::vector<SlotList> slotLists_;
    // The pieces on their way home; the table's entries stay where they are while it lives.
    std::vector<PieceSlots*> gliding_;
    std::vector<Subscription> subscriptions_;
    std::unordered_set<const SceneObject*> reportedWithoutMarker_;
    bool reportedPuzzleParent_ = false;
    bool reportedHighlightParent_ = false;
};

}  // namespace tam
