#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/common/AlphaChanger.h"
#include "game/common/CameraHelper.h"
#include "game/common/Flicker.h"
#include "game/components/Rotator.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"

namespace tam {
namespace {

void registerCommon(ComponentRegistry& registry) {
    registry.add<CameraHelper>("CameraHelper");
    registry.add<AlphaChanger>("AlphaChanger")
        .field("Active", &AlphaChanger::Active)
        .field("Step", &AlphaChanger::Step);
    registry.add<Flicker>("Flicker")
        .field("OnSeconds", &Flicker::OnSeconds)
        .field("OffSeconds", &Flicker::OffSeconds)
        .field("AutoDisableTimeLength", &Flicker::AutoDisableTimeLength)
        .field("isEnabled", &Flicker::isEnabled);
}

void registerDragSnap(ComponentRegistry& registry) {
    registry.add<DragDropManager>("DragDropManager")
        .field("objectsTags", &DragDropManager::objectsTags)
        .field("PreventYChange", &DragDropManager::PreventYChange)
        .readOnly("Dragged", [](const DragDropManager& m) { return Ref<SceneObject>(m.Dragged()); })
        .readOnly("objects", [](const DragDropManager& m) { return m.objects(); });
    registry.add<Puzzle>("Puzzle").readOnly("SnappedTo",
                                            [](const Puzzle& p) { return p.SnappedTo; });
    registry.add<Highlight>("Highlight").readOnly("SnappedPuzzle", [](const Highlight& h) {
        return h.SnappedPuzzle;
    });
    registry.add<HighlightManager>("HighlightManager")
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
    registry.add<Rotator>("Rotator")
        .field("rotStep", &Rotator::rotStep)
        .field("MaxSteps", &Rotator::MaxSteps)
        .readOnly("stepsCounter", [](const Rotator& r) { return r.stepsCounter; });
}

}  // namespace

void GameComponents::registerAll() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    ComponentRegistry& registry = ComponentRegistry::instance();
    registerCommon(registry);
    registerDragSnap(registry);
    registerComponents(registry);
}

}  // namespace tam
