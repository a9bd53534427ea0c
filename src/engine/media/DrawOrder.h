#pragma once

#include <cstddef>
#include <cstdint>

namespace tam {

class Node;
class SceneObject;

// Where a picture of the world stands in the drawing, and so which of the colliders under a
// finger is the one the player sees on top: the drawing and the point query both order by it.
// In front is the lower depth (z); at equal depth the higher sorting order; then the object
// brought forward last (a piece just dropped lies on top of its pile, while the scene tree and
// the paths in it stay as they are); then the later object in scene order.
struct DrawOrder {
    float depth = 0;
    int sortingOrder = 0;
    std::uint64_t forward = 0;  // the latest bringForward stamp on the object or above it
    std::size_t sequence = 0;   // the object's place in scene order

    // True when `a` is drawn before `b`, so that `b` covers it.
    static bool behind(const DrawOrder& a, const DrawOrder& b);

    // An object as the point query sees it: the sorting order of its own sprite (or 3D text).
    static DrawOrder of(const SceneObject& object);
    // The stamp that an object inherits from itself and everything above it.
    static std::uint64_t forwardOf(const Node& node);
    // Puts the object, with everything below it, in front of its equals.
    static void bringForward(SceneObject& object);
};

}  // namespace tam
