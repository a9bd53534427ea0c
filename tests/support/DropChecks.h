#pragma once

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"

namespace tam::testing {

// What is wrong with how `piece` lies once every finger is up, or "" when nothing: a piece in a
// slot is that slot's piece at full size, any other rests at the slot manager's resting size.
inline std::string unfinishedDrop(const Puzzle& piece, const HighlightManager& slots) {
    const float scale = piece.node().localScale.x;
    // As near as float rounding allows.
    const auto near = [scale](float wanted) { return std::abs(scale - wanted) <= 1e-6f * wanted; };
    if (const Highlight* slot = piece.SnappedTo.get()) {
        if (slot->SnappedPuzzle.get() != &piece) {
            return "sits in " + slot->object().path() + ", which lost it";
        }
        return near(1) ? "" : "is in its slot at scale " + std::to_string(scale);
    }
    return near(slots.initScale) ? "" : "rests at scale " + std::to_string(scale);
}

// The first slot whose marker is still lit, or none.
inline const Highlight* litSlot(const Scene& scene, const HighlightManager& slots) {
    const Highlight* lit = nullptr;
    scene.forEachObject([&](const SceneObject& object) {
        const auto* slot = object.getComponent<Highlight>();
        const Node* marker = slot ? object.node().find(slots.highlightChild) : nullptr;
        if (!lit && marker && marker->object().activeSelf()) {
            lit = slot;
        }
    });
    return lit;
}

}  // namespace tam::testing
