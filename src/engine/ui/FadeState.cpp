/*
 * Folds fade groups into one state: alphas multiply, and a flag stays true only while every group
 * on the way agrees.
 */
#include "engine/ui/FadeState.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"

namespace tam {

FadeState FadeState::under(const SceneObject& object) const {
    FadeState next = *this;
    for (const auto& component : object.components()) {
        if (const auto* group = componentCast<FadeGroup>(component.get())) {
            next.alpha *= group->alpha;
            next.interactable = next.interactable && group->interactable;
            next.blocksRaycasts = next.blocksRaycasts && group->blocksRaycasts;
        }
    }
    return next;
}

FadeState FadeState::of(const SceneObject& object) {
    const Node* parent = object.node().parent();
    // Recurses up to the root first; groups of alpha 0.5 on parent and child give the child 0.25.
    const FadeState above = parent ? of(parent->object()) : FadeState{};
    return above.under(object);
}

}  // namespace tam
