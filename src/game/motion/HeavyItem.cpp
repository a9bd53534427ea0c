/*
 * Detects landings from vertical speed alone: the change from falling to not falling between two
 * physics steps calls landed, which may end in Die.
 */
#include "game/motion/HeavyItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "game/effects/SpriteSwitcher.h"
#include "game/services/AudioService.h"

namespace tam {

void HeavyItem::Start() {
    body_ = object().getComponent<Body2D>();
    switcher_ = object().getComponent<SpriteSwitcher>();
    if (!body_) {
        Log::error("HeavyItem " + object().path() + " has no Body2D to fall with");
    }
}

void HeavyItem::FixedUpdate() {
    const Body2D* body = body_.get();
    if (!body || dying()) {
        return;
    }
    const bool wasFalling = falling;
    falling = body->velocity.y < FallingSpeed;
    // Speeds of -3, -5 and 0 give one landing, at the 0; a drop that stays at -4 or slower gives
    // none.
    if (wasFalling && !falling) {
        landed();
    }
}

void HeavyItem::landed() {
    ++landings_;
    if (AudioService::Instance) {
        AudioService::Instance->PlaySound(LandingSound);
    }
    if (!dieOnFall) {
        return;
    }
    SpriteSwitcher* switcher = switcher_.get();
    if (switcher) {
        switcher->ShowNext();
    }
    // With 3 sprites, index 3 means none is left; without a switcher the first landing breaks the
    // item.
    if (!switcher || switcher->CurrentIndex >= static_cast<int>(switcher->Sprites.size())) {
        Die();
    }
}

Vec2 HeavyItem::GetExplodePosition() {
    const Vec2 at = EntityBase::GetExplodePosition();
    return object().tag() == IceBlockTag ? Vec2{at.x + 0.5f, at.y} : at;
}

}  // namespace tam
