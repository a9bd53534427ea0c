/*
 * Derives a sprite's vertical texture offset from total game time each frame instead of adding
 * steps, so frame rate cannot alter it.
 */
#include "game/effects/AnimateUV.h"

#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/session/Engine.h"

namespace tam {

void AnimateUV::Start() {
    sprite_ = object().getComponent<Sprite>();
}

void AnimateUV::Update() {
    myVector = {0, scrollSpeed * static_cast<float>(Engine::current().time().time)};
    if (Sprite* sprite = sprite_.get()) {
        sprite->textureOffset = myVector;
    }
}

}  // namespace tam
