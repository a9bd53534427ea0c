/*
 * Plays a hint in which a hand taps or drags, once no press has come for a while, and repeats it
 * until a piece snaps. Start collects the pictures and subscribes to presses and snaps, Update
 * runs the clock, and show derives place, size and opacity from the elapsed time alone. The clock
 * idle_ serves both the waiting and the showing, and finished_ is not cleared again once set.
 */
#include "game/gui/FirstMoveHand.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/session/Engine.h"
#include "engine/ui/UiImage.h"
#include "game/app/ApplicationService.h"
#include "game/dragsnap/HighlightManager.h"

namespace tam {
namespace {

Vec3 between(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Moves slowly at both ends, like a hand that lifts off and sets down.
float easeInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Gives 0.156 at a quarter of the time, 0.5 at half and 0.844 at three quarters.
    return t * t * (3 - 2 * t);
}

}  // namespace

void FirstMoveHand::Start() {
    if (!to) {
        Log::error("FirstMoveHand " + object().path() + " has no \"to\"; it shows nothing");
        finished_ = true;
    }
    // Must run before the first hide(), which sets the alphas to 0; collected later, each
    // picture's full value would be 0 and the hand would stay invisible.
    collectPictures(object());
    pressSubscription_ = Engine::current().pointer().Pressed.subscribe(
        [this](UiPointer&, const EventArgs<Component*>&) {
            hide();
            idle_ = 0;
        });
    if (auto* slots = object().scene()->findObjectOfType<HighlightManager>()) {
        snapSubscription_ = slots->OnObjectSnapped.subscribe(
            [this](HighlightManager&, const EventArgs<DragDropInfo>&) {
                finished_ = true;
                hide();
            });
    }
    hide();
}

void FirstMoveHand::collectPictures(SceneObject& at) {
    if (auto* sprite = at.getComponent<Sprite>()) {
        pictures_.push_back({&sprite->color.a, sprite->color.a});
    }
    if (auto* image = at.getComponent<UiImage>()) {
        pictures_.push_back({&image->color.a, image->color.a});
    }
    for (std::size_t i = 0; i < at.node().childCount(); ++i) {
        collectPictures(at.node().child(i).object());
    }
}

void FirstMoveHand::setAlpha(float fade) {
    for (const Picture& picture : pictures_) {
        *picture.alpha = picture.full * fade;
    }
}

void FirstMoveHand::hide() {
    showing_ = false;
    setAlpha(0);
}

float FirstMoveHand::showingSeconds() const {
    return 2 * FadeSeconds + 2 * PressSeconds + (from ? MoveSeconds : 0);
}

void FirstMoveHand::Update() {
    // A pause ends the current showing but keeps idle_, so afterwards only the rest of the wait to
    // the next one has to pass.
    if (finished_ || ApplicationService::Instance().GamePaused) {
        hide();
        return;
    }
    idle_ += Engine::current().time().deltaTime;
    if (!showing_ && idle_ >= IdleSeconds) {
        showing_ = true;
        ++shown_;
        // The next showing comes RepeatSeconds after this one began.
        idle_ = IdleSeconds - RepeatSeconds;
    }
    if (showing_) {
        // Were IdleSeconds 5 and RepeatSeconds 3, idle_ would restart at 2: this argument begins
        // at 0, and idle_ is back at 5 three seconds later.
        show(idle_ - (IdleSeconds - RepeatSeconds));
    }
}

// One showing, `seconds` after it began: the hand fades in over the start, presses, moves the
// ghost to the end when there is a start to drag from, lets go and fades out.
void FirstMoveHand::show(float seconds) {
    // Without a from, both ends are the target, so the hand taps on the spot.
    const SceneObject* start = from ? from.get() : to.get();
    const SceneObject* end = to.get();
    if (!start || !end || seconds >= showingSeconds()) {
        hide();
        return;
    }
    const float moving = from ? MoveSeconds : 0;
    const float pressAt = FadeSeconds;
    const float moveAt = pressAt + PressSeconds;
    const float letGoAt = moveAt + moving;
    const float fadeAt = letGoAt + PressSeconds;
    // Before moveAt the quotient is negative and easeInOut clamps it to 0, so the hand waits at
    // the start while it presses; the test avoids dividing by zero for a tap.
    const float travel = moving > 0 ? easeInOut((seconds - moveAt) / moving) : 1;
    Vec3 at = between(start->node().position(), end->node().position(), travel);
    at.z = object().node().position().z;
    object().node().setPosition(at);

    const bool pressed = seconds >= pressAt && seconds < fadeAt;
    const float size = pressed ? PressedScale : 1;
    object().node().localScale = {size, size, 1};
    const float fadeIn = seconds / FadeSeconds;
    const float fadeOut = (showingSeconds() - seconds) / FadeSeconds;
    setAlpha(std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f));
}

}  // namespace tam
