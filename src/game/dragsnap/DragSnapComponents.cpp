/*
 * Registers the drag-and-snap components under string names: the settings of the two managers can
 * be written, while what is being dragged or snapped can only be read. Puzzle is also the base
 * that the circuit components build on.
 */
#include "game/dragsnap/DragSnapComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"

namespace tam {

void DragSnapComponents::registerAll(ComponentRegistry& registry) {
    // Dragged is wrapped in a Ref and is empty while no piece is held. The lambda for objects
    // returns by value, so a reader gets a copy of the list and cannot change the manager's own.
    registry.add<DragDropManager>()
        .base<Behaviour>()
        .field("objectsTags", &DragDropManager::objectsTags)
        .field("PreventYChange", &DragDropManager::PreventYChange)
        .readOnly("Dragged", [](const DragDropManager& m) { return Ref<SceneObject>(m.Dragged()); })
        .readOnly("objects", [](const DragDropManager& m) { return m.objects(); });
    // Circuit pieces derive PluggedIn from SnappedTo, so this shows the slot behind that answer.
    registry.add<Puzzle>().base<Behaviour>().readOnly("SnappedTo",
                                                      [](const Puzzle& p) { return p.SnappedTo; });
    registry.add<Highlight>().readOnly("SnappedPuzzle",
                                       [](const Highlight& h) { return h.SnappedPuzzle; });
    // The quoted names are independent of the C++ members: renaming a member leaves them valid,
    // but changing a string, even its spelling, breaks scene files that set it.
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

}  // namespace tam
