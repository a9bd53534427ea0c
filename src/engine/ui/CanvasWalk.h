#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeState.h"
#include "engine/ui/ScreenMapping.h"

namespace tam {

class Scene;

// One object of a screen canvas as it is drawn: where its canvas maps to the screen and what
// its fade groups say.
struct CanvasVisit {
    const SceneObject& object;
    const ScreenMapping& mapping;
    const FadeState& fade;
};

// The screen canvases of a scene in drawing order: canvases by sorting order (scene order on a
// tie), each one's active objects depth-first in tree order, so that a later object is drawn
// over an earlier one. Drawing and the touch test of controls share it, so that what takes a
// touch is what the player sees on top.
class CanvasWalk {
  public:
    CanvasWalk() { canvases_.reserve(16); }

    // Finds the canvases of the scene that is current now, for a target of `screen` pixels.
    void collect(const Scene& scene, Vec2 screen);
    // Or, for a walk over the scene that finds the canvases itself: reset, add each, sort.
    void reset(Vec2 screen);
    void add(const Canvas& canvas, const FadeState& fade);
    void sort();

    // fn(const CanvasVisit&) for every active object of every canvas, in drawing order; where
    // fn answers false, the object's children are skipped.
    template <class Fn>
    void visit(Fn&& fn) const {
        for (const Entry& entry : canvases_) {
            visitObject(entry.canvas->object(), mappingOf(*entry.canvas), entry.fade, fn);
        }
    }

  private:
    struct Entry {
        const Canvas* canvas;
        FadeState fade;  // from the fade groups above the canvas object
        int order;       // scene order, for a stable sort
    };
    ScreenMapping mappingOf(const Canvas& canvas) const;
    void collectBelow(const SceneObject& object, const FadeState& fade);

    template <class Fn>
    void visitObject(const SceneObject& object, const ScreenMapping& mapping,
                     const FadeState& above, Fn& fn) const {
        const FadeState fade = above.under(object);
        if (!fn(CanvasVisit{object, mapping, fade})) {
            return;
        }
        const Node& node = object.node();
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            const SceneObject& child = node.child(i).object();
            if (!child.activeInHierarchy() || child.destroyPending()) {
                continue;
            }
            // A canvas inside a canvas lays out its own subtree around its own centre.
            if (const Canvas* inner = child.getComponent<Canvas>()) {
                visitObject(child, mappingOf(*inner), fade, fn);
            } else {
                visitObject(child, mapping, fade, fn);
            }
        }
    }

    std::vector<Entry> canvases_;
    Vec2 screen_{1024, 768};
};

}  // namespace tam
