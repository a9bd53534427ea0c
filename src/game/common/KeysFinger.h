#pragma once

#include "engine/core/Vec2.h"

namespace tam {

class Collider2D;
class SceneObject;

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

    bool down() const { return down_; }
    // Goes down on the middle of the collider, where a finger would take its object, unless
    // something else lies over it there (a finger would take that instead); true when it did.
    bool pressOn(const Collider2D& collider);
    // Moves so that `piece` comes to `world`, held a little above it. The finger goes by the
    // piece's own place on the screen, so that whatever moved the piece since (a new layout, the
    // end of a track) does not leave it off.
    void carry(const SceneObject& piece, Vec2 world);
    // Comes up where it is; nothing when it is not down.
    void lift();
    // Down and up on the collider in one frame, unless something else lies over it there.
    void tap(const Collider2D& collider);

  private:
    Vec2 at_;
    bool down_ = false;
};

}  // namespace tam
