/*
 * Switches between listed animation states and keeps the current one's running time.
 */
#include "engine/media/AnimationPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

bool AnimationPlayer::Play(std::string_view state) {
    // An unknown name leaves the current state and its time untouched.
    if (std::find(states.begin(), states.end(), state) == states.end()) {
        Log::error("animation state " + std::string(state) + " not found on " + object().path());
        return false;
    }
    current = state;
    stateTime_ = 0;
    return true;
}

void AnimationPlayer::Update() {
    // At speed 2, a 0.5 second frame adds 1.
    stateTime_ += Engine::current().time().deltaTime * speed;
}

}  // namespace tam
