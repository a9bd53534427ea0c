/*
 * Flips the entity once its cycle is over; if flipping is not allowed yet, the timer runs on and a
 * later step does it.
 */
#include "game/motion/LeftRight.h"

#include "game/motion/EntityBase.h"

namespace tam {

void LeftRight::Step() {
    if (timeBased && tracker.TotalSeconds() > CycleDuration && entity.CanFlipWalking()) {
        entity.Flip();
        tracker.Reset();
    }
}

}  // namespace tam
