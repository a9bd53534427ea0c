#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"

namespace tam {

class Collider2D;

// The finger the keys play with. It goes down, moves and comes up through the touch service like
// any other finger, so a piece it carries is dragged, snapped, missed and sent home exactly as
// under a finger, with the same sounds. A piece it carries is held a little above its place, so
// that it looks lifted.
class KeysFinger {
  public:
    // The touch service's id of the keys' finger; no window or script finger has it.
    static constexpr int Id = 1000;
    // How far a carried piece is held above its place, in pixels of a screen 768 pixels high.
    static constexpr float LiftPixels = 6;

    // The piece it carries, or none.
    SceneObject* carried() const { return carried_.get(); }
    // Goes down on the middle of the piece's collider, where a finger would take it, and lifts
    // it a little in the same frame; false (and nothing done) when something else lies over it
    // there, since a finger would take that instead.
    bool take(SceneObject& piece);
    // The board gave the finger another object to carry (a new piece made from a tray's stack).
    void carryInstead(SceneObject& piece) { carried_ = &piece; }
    // Moves so that the carried piece comes to `world`. The finger goes by the piece's own place
    // on the screen, so that whatever moved the piece since (a new layout, the end of a track)
    // does not leave it off.
    void carryTo(Vec2 world);
    // Comes up where it is and lets go of the piece, which it answers (none when it held none).
    SceneObject* drop();
    // Carries the piece back to where it was taken, and comes up there.
    SceneObject* putBack();
    // Down and up on the collider in one frame, unless something else lies over it there.
    void tap(const Collider2D& collider);

  private:
    Ref<SceneObject> carried_;
    Vec2 takenFrom_;
    Vec2 at_;
    bool down_ = false;
};

}  // namespace tam
