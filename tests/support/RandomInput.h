#pragma once

#include <cstdint>
#include <iterator>
#include <random>

#include "engine/input/Key.h"
#include "support/RandomTouches.h"

namespace tam::testing {

// One thing a restless player does: a finger goes down, moves or goes up, a tap, a key, a scene
// asked for in the middle of it all, or a few frames of nothing.
struct InputStep {
    enum class Kind { Finger, Tap, Key, Load, Wait };
    Kind kind = Kind::Wait;
    RandomTouches::Touch touch{};  // Finger: the touch; Tap: its finger and place
    int frames = 1;                // frames the step takes
    tam::Key key = tam::Key::Back;
    int scene = 0;  // build position, for Load
};

// Random input from a seed, the same steps for the same seed. Most steps are a child's touches
// (RandomTouches: fingers that grab pieces and buttons and drop them on slots and piles); in
// between come what only a restless player adds: taps, keys the game knows, a scene load in the
// middle of a drag, waits, and now and then a move or a lift of a finger that is not down.
class RandomInput {
  public:
    RandomInput(std::uint32_t seed, Vec2 screen, int sceneCount)
        : random_(seed), touches_(seed ^ 0x9e3779b9u, screen), sceneCount_(sceneCount) {}

    InputStep next(const RandomTouches::Spots& spots) {
        InputStep step;
        const int roll = between(0, 99);
        if (roll < 72) {
            step.kind = InputStep::Kind::Finger;
            step.touch = touches_.next(spots);
        } else if (roll < 76) {
            step.kind = InputStep::Kind::Finger;
            const auto kind = roll % 2 ? RandomTouches::Kind::Move : RandomTouches::Kind::Up;
            step.touch = {kind, touches_.freeFinger(), touches_.place({})};
        } else if (roll < 84) {
            step.kind = InputStep::Kind::Tap;
            step.touch = {RandomTouches::Kind::Down, touches_.freeFinger(),
                          touches_.place(spots.grab)};
            step.frames = between(1, 3);
        } else if (roll < 90) {
            step.kind = InputStep::Kind::Key;
            static constexpr tam::Key kKeys[] = {tam::Key::Back, tam::Key::F,    tam::Key::O,
                                                 tam::Key::G,    tam::Key::Num1, tam::Key::Num2,
                                                 tam::Key::Num3, tam::Key::Q};
            step.key = kKeys[between(0, static_cast<int>(std::size(kKeys)) - 1)];
        } else if (roll < 92) {
            step.kind = InputStep::Kind::Load;
            step.scene = between(0, sceneCount_ - 1);
        } else {
            step.kind = InputStep::Kind::Wait;
            step.frames = between(1, 30);
        }
        return step;
    }

    // Fingers that are down, for lifting them all before a look at the game.
    RandomTouches& touches() { return touches_; }

  private:
    int between(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random_);
    }

    std::mt19937 random_;
    RandomTouches touches_;
    int sceneCount_;
};

}  // namespace tam::testing
