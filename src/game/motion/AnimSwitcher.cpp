/*
 * Maps state numbers to animation names and plays the one asked for. States are registered with
 * AddAnimatedState before use, the idle ones also with AddIdle. OnAnimationFinished draws from the
 * idle list and goes through SetAnimatedState, so an idle number without a name is treated like
 * any unknown state.
 */
#include "game/motion/AnimSwitcher.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/media/AnimationPlayer.h"
#include "game/common/RandHelper.h"
#include "game/motion/EntityBase.h"
#include "game/motion/EntityStates.h"

namespace tam {

AnimSwitcher::AnimSwitcher(EntityBase& owner, AnimationPlayer* player)
    : entity(owner), animator(player) {}

void AnimSwitcher::SetAnimatedState(int state) {
    const auto found = states.find(state);
    if (found == states.end()) {
        if (allowsStringStates) {
            return;
        }
        throw std::runtime_error("unknown state : " + std::to_string(state) +
                                 " eniity = " + entity.describe());
    }
    // Recorded even without a player, so CurrentState and IsIdle still follow the requests.
    CurrentState = state;
    if (AnimationPlayer* player = animator.get()) {
        player->Play(found->second);
    }
}

bool AnimSwitcher::IsIdle() const {
    return CurrentState == EntityStates::Idle1 || CurrentState == EntityStates::Idle2 ||
           CurrentState == EntityStates::Idle3;
}

void AnimSwitcher::AddAnimatedState(int st, std::string name) {
    states[st] = std::move(name);
}

bool AnimSwitcher::ContainsState(int state) const {
    return states.contains(state);
}

void AnimSwitcher::AddIdle(int stateID, bool stopVelocity) {
    idle.push_back(stateID);
    if (stopVelocity) {
        stopsVelocity.push_back(stateID);
    }
}

void AnimSwitcher::OnAnimationFinished() {
    const int count = static_cast<int>(idle.size());
    if (count == 0) {
        return;
    }
    int i = RandHelper::GetRandomInt(count);
    const int picked = idle[static_cast<std::size_t>(i)];
    // With idle states {10, 11} and 10 as both single-play and current state, drawing index 0 is
    // changed to index 1, so 11 plays.
    if (count > 1 && SinglePlayState > 0 && picked == SinglePlayState && picked == CurrentState) {
        i = i == 0 ? 1 : 0;
    }
    SetAnimatedState(idle[static_cast<std::size_t>(i)]);
}

}  // namespace tam
