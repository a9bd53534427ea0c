/*
 * Pairs pieces with board slots and runs a piece's trip from lit marker to snap or glide home.
 * Pairing fills a table keyed by piece, whose entries hold indexes into shared slot lists; the
 * drag handlers look a piece up there and ignore one that was never paired. The marker's active
 * state carries the choice of slot from the last drag step to the release. Pieces going home are
 * listed as pointers into that table, which the per-frame update advances and drops on arrival.
 */
#include "game/dragsnap/HighlightManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/session/Engine.h"
#include "game/common/GameObjectExtensions.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/Puzzle.h"
#include "game/effects/AlphaChanger.h"
#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"

namespace tam {
namespace {

void setUniformScale(SceneObject& object, float scale) {
    object.node().localScale = {scale, scale, scale};
}

void setDepth(SceneObject& object, float z) {
    Vec3 position = object.node().position();
    position.z = z;
    object.node().setPosition(position);
}

// Depth is left out because a dragged piece is lifted to draggedZ: at -10 it would be 10 units
// from a slot at depth 0, far outside a radius of 1.
float planeDistance(const SceneObject& a, const SceneObject& b) {
    return (a.node().position().xy() - b.node().position().xy()).length();
}

// Eases out: quick at first, slowing as the piece arrives.
float easeOut(float t) {
    // Expects t in 0..1; halfway, t = 0.5 gives 1 - 0.25 = 0.75 of the distance.
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void HighlightManager::SetDragDropManager(DragDropManager& manager) {
    dragDropMgr = &manager;
    // Both handlers capture this, so they are valid only while this manager lives. They
    // dereference the event's object unchecked, so the event must carry one.
    subscriptions_.push_back(manager.OnObjectDragged.subscribe(
        [this](DragDropManager&, const EventArgs<SceneObject*>& args) {
            HandleObjectDragged(*args.Value);
        }));
    subscriptions_.push_back(manager.OnObjectDraggEnded.subscribe(
        [this](DragDropManager&, const EventArgs<SceneObject*>& args) {
            HandleObjectDraggEnded(*args.Value);
        }));
}

void HighlightManager::Start() {
    resolveParent(puzzleParentTransformName, puzzleParentTransform, reportedPuzzleParent_);
}

// ---- Pairing ----

void HighlightManager::resolveParent(const std::string& name, Ref<SceneObject>& parent,
                                     bool& reported) {
    // With no name set, a parent assigned directly stays in force.
    if (name.empty()) {
        return;
    }
    const Scene* scene = object().scene();
    // A failed lookup also clears the parent found earlier, so the search falls back to this
    // object. The flag limits the error to one per parent, as each pairing call looks the name up
    // again.
    parent = scene ? scene->find(name) : nullptr;
    if (!parent && !reported) {
        reported = true;
        Log::error("HighlightManager: no active object named " + name + ", searching below " +
                   object().name());
    }
}

const Node& HighlightManager::searchStart(const Ref<SceneObject>& parent) const {
    const SceneObject* start = parent.get();
    return start ? start->node() : object().node();
}

std::vector<Node*> HighlightManager::GetPuzzles(std::string_view puzzleNameBegin) const {
    return GameObjectExtensions::GetChildrenByNameStart(searchStart(puzzleParentTransform),
                                                        puzzleNameBegin);
}

void HighlightManager::AddPuzzleToHighlight(std::string_view puzzleNameBegin,
                                            std::string_view highlightNameBegin) {
    resolveParent(puzzleParentTransformName, puzzleParentTransform, reportedPuzzleParent_);
    resolveParent(hightlightParentTransformName, hightlightParentTransform,
                  reportedHighlightParent_);

    std::vector<Node*> puzzles = GetPuzzles(puzzleNameBegin);
    if (puzzles.empty()) {
        Log::error("AddPuzzleToHighlight puzzle not found puzzleNameBegin = " +
                   std::string(puzzleNameBegin));
    }
    // A slot whose name happens to begin with the piece prefix is not a piece.
    std::erase_if(puzzles, [](const Node* node) {
        return node->object().getComponent<Highlight>() != nullptr;
    });
    // Tested again because the filter may have removed the last piece. The slots are still looked
    // up, so that a wrong slot prefix is reported in the same run; AddHightlights then returns
    // without touching them.
    if (puzzles.empty()) {
        Log::error("AddPuzzleToHighlight !puzzles.Any() puzzleNameBegin = " +
                   std::string(puzzleNameBegin));
    }
    const std::vector<Node*> highlights = GameObjectExtensions::GetChildrenByNameStart(
        searchStart(hightlightParentTransform), highlightNameBegin);
    if (highlights.empty()) {
        Log::error("AddPuzzleToHighlight highlight not found highlightNameBegin = " +
                   std::string(highlightNameBegin));
        return;
    }
    AddHightlights(puzzles, highlights);
}

// Every piece with every slot. The slots' own set-up (marker and slot hidden, fade off) is the
// same for every piece, so it is done once per slot, and the pieces share one list of them.
void HighlightManager::AddHightlights(const std::vector<Node*>& puzzles,
                                      const std::vector<Node*>& highlights) {
    if (puzzles.empty()) {
        return;
    }
    // When no piece carries a Puzzle, the slots are still hidden and their fades switched off, but
    // no list is kept for them.
    const bool paired = anyPuzzle(puzzles);
    SlotList list;
    for (Node* slotNode : highlights) {
        prepareSlot(slotNode->object(), paired, list);
    }
    // The index the new list will get. If the list is empty nothing is appended, and the test
    // below fails: with two lists stored, place is 2 and 2 < 2 is false, while after an append 2 <
    // 3 holds.
    const std::size_t place = slotLists_.size();
    if (!list.empty()) {
        slotLists_.push_back(std::move(list));
    }
    for (Node* pieceNode : puzzles) {
        SceneObject& piece = pieceNode->object();
        auto* puzzle = piece.getComponent<Puzzle>();
        if (!puzzle) {
            Log::error("Puzzle script not assigned to " + piece.name());
        }
        setUniformScale(piece, initScale);
        if (puzzle && place < slotLists_.size()) {
            PieceSlots& entry = puzzleToHighlight_[&piece];
            // Home is recorded at the first pairing only, so a later registration of the same
            // piece does not overwrite a place set through SetHome.
            if (!entry.piece) {
                entry.home = piece.node().position();
            }
            entry.piece = &piece;
            entry.puzzle = puzzle;
            // An index rather than a pointer, since slotLists_ may reallocate when a later
            // registration appends to it.
            entry.lists.push_back(place);
        }
    }
}

bool HighlightManager::anyPuzzle(const std::vector<Node*>& puzzles) {
    return std::any_of(puzzles.begin(), puzzles.end(), [](const Node* node) {
        return node->object().getComponent<Puzzle>() != nullptr;
    });
}

void HighlightManager::prepareSlot(SceneObject& slotObject, bool paired, SlotList& list) {
    auto* slot = slotObject.getComponent<Highlight>();
    if (!slot) {
        Log::error("Highlight script not assigned to " + slotObject.name());
    }
    SceneObject* marker = markerOf(slotObject);
    if (paired && slot) {
        list.push_back({slot, marker});
        // The insert succeeds only the first time, so a slot paired repeatedly is reported once.
        // The link is kept even without a marker, and HighlightsOf still lists the slot.
        if (!marker && reportedWithoutMarker_.insert(&slotObject).second) {
            Log::error("HighlightManager: slot " + slotObject.name() + " has no marker child \"" +
                       highlightChild + "\", no piece can snap into it");
        }
    }
    if (!highlightChild.empty() && marker) {
        marker->setActive(false);
    }
    if (hideHightlight) {
        slotObject.setActive(false);
    }
    // The fade waits until snapInto enables it for a piece that has landed.
    if (auto* fade = slotObject.getComponent<AlphaChanger>()) {
        fade->setEnabled(false);
    }
}

// Returns true when a visit ended the walk and false when all slots were passed, which is how the
// release learns that nothing was snapped.
template <class Visit>
bool HighlightManager::forEachSlot(const PieceSlots& entry, Visit visit) const {
    for (const std::size_t place : entry.lists) {
        for (const SlotLink& link : slotLists_[place]) {
            if (visit(link)) {
                return true;
            }
        }
    }
    return false;
}

SceneObject* HighlightManager::markerOf(SceneObject& slotObject) {
    return slotObject.findChild(highlightChild);
}

// One body serves the const and the mutable table. Its return type is deduced, so it must stay
// defined above both entryFor overloads.
template <class Table>
auto* HighlightManager::entryIn(Table& table, const SceneObject& piece) {
    auto it = table.find(&piece);
    // The address could have been reused by a newer object; the weak handle tells.
    return it != table.end() && it->second.piece.get() == &piece ? &it->second : nullptr;
}

HighlightManager::PieceSlots* HighlightManager::entryFor(const SceneObject& piece) {
    return entryIn(puzzleToHighlight_, piece);
}

const HighlightManager::PieceSlots* HighlightManager::entryFor(const SceneObject& piece) const {
    return entryIn(puzzleToHighlight_, piece);
}

std::vector<Highlight*> HighlightManager::HighlightsOf(const SceneObject& piece) const {
    std::vector<Highlight*> slots;
    if (const PieceSlots* entry = entryFor(piece)) {
        forEachSlot(*entry, [&slots](const SlotLink& link) {
            // A slot that no longer exists comes out as a null pointer, so callers have to check.
            slots.push_back(link.slot.get());
            return false;
        });
    }
    return slots;
}

// ---- Snapping ----

void HighlightManager::ShowHighlight(Highlight& slot, bool active) {
    if (SceneObject* marker = slot.object().findChild(highlightChild)) {
        marker->setActive(active);
    }
}

void HighlightManager::setMarker(const SlotLink& link, bool shown) {
    if (SceneObject* marker = link.marker.get()) {
        marker->setActive(shown);
    }
}

void HighlightManager::HandleObjectDragged(SceneObject& piece) {
    PieceSlots* entry = entryFor(piece);
    Puzzle* puzzle = entry ? entry->puzzle.get() : nullptr;
    if (!puzzle) {
        return;
    }
    // A piece leaves its slot on its first drag step, not on the finger-down.
    if (puzzle->SnappedTo) {
        puzzle->Unsnap();
    }
    // Caught on its way home, it follows the finger from where it is.
    entry->gliding = false;
    setUniformScale(piece, 1);
    // Read before the lift and only on the first step: a second step would read draggedZ and lose
    // the resting depth.
    if (!entry->restingZ) {
        entry->restingZ = piece.node().position().z;
    }
    setDepth(piece, draggedZ);
    lightFirstSlotInReach(*entry, piece);
    OnObjectDragging.raise(*this, {{puzzle, nullptr}});
}

// Lights at most one marker: that of the first slot in list order within reach, which need not
// be the nearest one.
void HighlightManager::lightFirstSlotInReach(const PieceSlots& entry, const SceneObject& piece) {
    // All markers go dark first because the second walk stops at the first slot in reach. If the
    // third slot was lit and the first is now in reach, the third would otherwise stay lit.
    forEachSlot(entry, [](const SlotLink& link) {
        setMarker(link, false);
        return false;
    });
    forEachSlot(entry, [this, &piece](const SlotLink& link) {
        Highlight* slot = link.slot.get();
        if (!slot) {
            return false;
        }
        // The limit is exclusive: with a radius of 1, a slot exactly 1 away is out of reach.
        const bool inReach = planeDistance(slot->object(), piece) < MinHighlightDistance;
        setMarker(link, inReach);
        if (inReach) {
            setUniformScale(slot->object(), 1);
        }
        return inReach;
    });
}

void HighlightManager::HandleObjectDraggEnded(SceneObject& piece) {
    Log::info("OnObjectDraggEnded start ");
    PieceSlots* entry = entryFor(piece);
    Puzzle* puzzle = entry ? entry->puzzle.get() : nullptr;
    if (!puzzle) {
        return;
    }
    // A tap (no drag step) leaves the piece as it is: in its slot, at home or on its way there.
    if (!entry->restingZ) {
        return;
    }
    // Must come before the snap, because snapInto keeps the piece's current depth.
    setDepth(piece, *entry->restingZ);
    entry->restingZ.reset();
    // No distances here: the piece goes where the last drag step lit a marker.
    const bool snapped = forEachSlot(*entry, [&](const SlotLink& link) {
        const SceneObject* marker = link.marker.get();
        if (marker && marker->activeInHierarchy() && link.slot) {
            snapInto(*entry, link);
            return true;
        }
        return false;
    });
    if (!snapped) {
        // Played here and not in sendHome, so a piece pushed out by another goes home without the
        // miss sound.
        AudioService::PlayAction(ActionSounds::Miss);
        sendHome(*entry);
    }
}

// Needs a live piece, puzzle and slot; the release handler has checked all three.
void HighlightManager::snapInto(PieceSlots& entry, const SlotLink& link) {
    SceneObject& piece = *entry.piece;
    Puzzle& puzzle = *entry.puzzle;
    Highlight& slot = *link.slot;
    const Vec3 target = slot.node().position();
    piece.node().setPosition({target.x, target.y, piece.node().position().z});
    setMarker(link, false);
    puzzle.SnappedTo = &slot;
    // The occupant is read and pushed out before the slot is handed over, since its Unsnap empties
    // the slot and the assignment below then fills it.
    if (Puzzle* occupant = slot.SnappedPuzzle.get(); occupant && occupant != &puzzle) {
        PushOut(*occupant);
    }
    slot.SnappedPuzzle = &puzzle;
    setUniformScale(piece, 1);
    AudioService::PlayAction(ActionSounds::Snap);
    // Raised once both sides of the link are set, so listeners find the slot and the piece in
    // agreement.
    OnObjectSnapped.raise(*this, {{&puzzle, &slot}});
    if (auto* fade = slot.object().getComponent<AlphaChanger>()) {
        fade->setEnabled(true);
    }
}

// A piece that was never paired is unplugged but stays where it lies, as it has no home.
void HighlightManager::PushOut(Puzzle& piece) {
    piece.Unsnap();
    if (PieceSlots* entry = entryFor(piece.object())) {
        sendHome(*entry);
    }
}

std::optional<Vec3> HighlightManager::HomeOf(const SceneObject& piece) const {
    const PieceSlots* entry = entryFor(piece);
    return entry ? std::optional(entry->home) : std::nullopt;
}

// Does not move a piece that already rests at its old home; only a glide reads the new place.
void HighlightManager::SetHome(const SceneObject& piece, Vec2 place) {
    if (PieceSlots* entry = entryFor(piece)) {
        entry->home.x = place.x;
        entry->home.y = place.y;
    }
}

void HighlightManager::sendHome(PieceSlots& entry) {
    if (Puzzle* puzzle = entry.puzzle.get(); puzzle && puzzle->SnappedTo) {
        puzzle->Unsnap();
    }
    SceneObject& piece = *entry.piece;
    setUniformScale(piece, initScale);
    // A glide starts from wherever the piece is now, so sending it home again midway restarts the
    // full duration from there.
    entry.glideFrom = piece.node().position();
    entry.glided = 0;
    // The flag keeps a piece already under way from being listed twice.
    if (!entry.gliding) {
        entry.gliding = true;
        gliding_.push_back(&entry);
    }
}

void HighlightManager::Update() {
    // The share of the glide covered this frame: 0.03 s of 0.3 s is 0.1, so about ten such frames
    // bring a piece home.
    const float step = Engine::current().time().deltaTime / GlideSeconds;
    std::erase_if(gliding_, [step](PieceSlots* entry) {
        // Drops a piece caught by the finger, or one whose object is gone, before glide would
        // dereference it.
        if (!entry->gliding || !entry->piece) {
            entry->gliding = false;
            return true;
        }
        glide(*entry, step);
        return !entry->gliding;
    });
}

void HighlightManager::glide(PieceSlots& entry, float step) {
    entry.glided = std::min(1.0f, entry.glided + step);
    if (entry.glided >= 1) {
        entry.gliding = false;
        entry.piece->node().setPosition(entry.home);  // exactly: a lerp's rounding is not home
        return;
    }
    const Vec3 from = entry.glideFrom;
    // Interpolates from the fixed start, not the current position, so easing is applied once: from
    // x 0 to 4 at glided 0.5, the piece is at 3.
    entry.piece->node().setPosition(from + (entry.home - from) * easeOut(entry.glided));
}

}  // namespace tam
