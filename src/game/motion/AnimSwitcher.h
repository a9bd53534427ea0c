#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace tam {

class AnimationPlayer;
class EntityBase;

// The animation states of one entity by number, which of them are idle, and which one plays.
class AnimSwitcher {
  public:
    AnimSwitcher(EntityBase& owner, AnimationPlayer* player);
    virtual ~AnimSwitcher() = default;

    std::map<int, std::string> states;
    int CurrentState = -1;  // none yet
    std::vector<int> idle;
    std::vector<int> stopsVelocity;  // recorded for the entity; nothing here reads it
    EntityBase& entity;
    Ref<AnimationPlayer> animator;
    bool allowsStringStates = false;
    // An idle state that should not play twice in a row; -1: none.
    int SinglePlayState = -1;

    // Plays the state. An unknown one throws (its number and the entity in the message),
    // unless allowsStringStates is set, when it is ignored.
    void SetAnimatedState(int state);
    virtual bool IsIdle() const;
    void AddAnimatedState(int st, std::string name);
    bool ContainsState(int state) const;
    void AddIdle(int stateID, bool stopVelocity = true);
    // Picks the next idle state at random. Without an idle state the current one goes on; with
    // a single one it plays again even if it is the single-play state.
    void OnAnimationFinished();
};

}  // namespace tam
