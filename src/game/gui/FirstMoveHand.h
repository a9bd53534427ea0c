#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tam {

class Puzzle;

// A hand that shows a child who cannot read what to do first. After `IdleSeconds` without a
// touch it appears and, every `RepeatSeconds` while nothing is touched, shows the move again:
// with a `from` it presses there and drags its children (a ghost of the piece) to `to`, without
// one it taps `to`. Any touch sends it away and starts the wait again; the first piece that
// snaps into a slot ends it for the level, and nothing is shown while a form pauses the game.
//
// The hand is this object and its children (Sprites in the world, or UiImages on the canvas of
// `to`): it moves its own object, so that the tip of the finger is the object's position, and
// fades all their pictures in and out.
class FirstMoveHand : public Behaviour {
  public:
    TAM_COMPONENT(FirstMoveHand)

    Ref<SceneObject> from;
    Ref<SceneObject> to;
    float IdleSeconds = 5;
    float RepeatSeconds = 8;

    // Of one showing, in seconds: fade in, press, move (a drag only), let go and fade out.
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float PressSeconds = 0.3f;
    static constexpr float MoveSeconds = 1.2f;
    static constexpr float PressedScale = 0.85f;

    // Whether the hand is on the screen now, and how many times it has shown the move.
    bool showing() const { return showing_; }
    int shown() const { return shown_; }

    void Start() override;
    void Update() override;

  private:
    struct Picture {
        float* alpha;
        float full;
    };
    void collectPictures(SceneObject& object);
    void hide();
    void show(float seconds);
    float showingSeconds() const;
    void setAlpha(float fade);

    std::vector<Picture> pictures_;
    // Since the last touch (or since the end of a showing, counting the wait to the next).
    float idle_ = 0;
    bool showing_ = false;
    bool finished_ = false;
    int shown_ = 0;
    Subscription pressSubscription_;
    Subscription snapSubscription_;
};

}  // namespace tam
