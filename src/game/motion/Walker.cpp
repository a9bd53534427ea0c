/*
 * Alternates timed walking and idling, with one timer for both phases that restarts at each
 * change. The turning helper is stepped in both, before the state is examined.
 */
#include "game/motion/Walker.h"

#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/session/Engine.h"

namespace tam {

void Walker::Start() {
    // Must come first: it makes the switcher that the following lines fill and use directly.
    OnStart();
    AddAnimatedState(States::WalkState, "walk");
    AddAnimatedState(States::Idle1, "look", true);
    AddAnimatedState(States::Idle2, "wave", true);
    animSwitcher->SinglePlayState = States::Idle2;
    leftRight_.emplace(*this);
    leftRight_->CycleDuration = CycleDuration;
    Direction = GetMoveDirectionFromFacing();
    SetAnimatedState(States::WalkState);
    show(walkImage);
}

void Walker::Update() {
    const float dt = Engine::current().time().deltaTime;
    stateSeconds_ += dt;
    leftRight_->Step();
    if (IsIdle()) {
        if (stateSeconds_ >= idleSeconds) {
            stateSeconds_ = 0;
            SetAnimatedState(States::WalkState);
            show(walkImage);
        }
        return;
    }
    Node& n = node();
    n.setPosition(n.position() + Vec3(Direction * (speed * dt)));
    if (stateSeconds_ >= walkSeconds) {
        stateSeconds_ = 0;
        // Ends the walk by the clock, leaving the switcher to choose which idle state follows.
        animSwitcher->OnAnimationFinished();
        show(idleImage);
    }
}

void Walker::Flip() {
    EntityBase::Flip();
    ++turns_;
}

void Walker::show(const std::string& image) {
    Sprite* sprite = spriteRenderer.get();
    // An empty image name keeps the picture already shown.
    if (sprite && !image.empty()) {
        sprite->image = image;
    }
}

}  // namespace tam
