/*
 * Gathers the topmost canvases of a scene with the fade inherited from above them, then sorts them
 * for visiting. Inactive objects and those about to be destroyed are left out with their subtrees.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace tam {

void CanvasWalk::collect(const Scene& scene, Vec2 screen) {
    reset(screen);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        const SceneObject& top = scene.rootObject(i);
        if (top.activeInHierarchy() && !top.destroyPending()) {
            collectBelow(top, FadeState{});
        }
    }
    sort();
}

void CanvasWalk::collectBelow(const SceneObject& object, const FadeState& above) {
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        // The fade passed on excludes the canvas's own, which visitObject applies; adding it here
        // would count it twice. The search stops because visiting reaches inner canvases itself.
        add(*canvas, above);
        return;
    }
    const FadeState fade = above.under(object);
    const Node& node = object.node();
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const SceneObject& child = node.child(i).object();
        if (child.activeInHierarchy() && !child.destroyPending()) {
            collectBelow(child, fade);
        }
    }
}

void CanvasWalk::reset(Vec2 screen) {
    screen_ = screen;
    canvases_.clear();
}

void CanvasWalk::add(const Canvas& canvas, const FadeState& fade) {
    // The index at insertion is the scene order, so add must be called in that order.
    canvases_.push_back({&canvas, fade, static_cast<int>(canvases_.size())});
}

void CanvasWalk::sort() {
    std::sort(canvases_.begin(), canvases_.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        }
        // std::sort does not keep equal elements in order, hence this tie-break.
        return a.order < b.order;
    });
}

ScreenMapping CanvasWalk::mappingOf(const Canvas& canvas) const {
    return {canvas.node().position().xy(), canvas.scale(), screen_};
}

}  // namespace tam
