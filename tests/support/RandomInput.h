#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <set>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace tam::testing {

// One thing a restless player does: a finger goes down, moves or goes up, a tap, a key, a scene
// asked for in the middle of it all, or a few frames of nothing.
struct InputStep {
    enum class Kind { Down, Move, Up, Tap, Key, Load, Wait };
    Kind kind = Kind::Wait;
    int finger = 0;
    Vec2 at;
    int frames = 1;  // frames the step takes (a move: one per step)
    tam::Key key = tam::Key::Back;
    int scene = 0;  // build position, for Load
};

// Random input from a seed, the same steps for the same seed: up to three fingers, mostly on
// the screen and sometimes off its edges, moves and ups mostly of fingers that are down (and now
// and then of one that is not), keys the game knows and a scene load now and then.
class RandomInput {
  public:
    RandomInput(std::uint32_t seed, Vec2 screen, int sceneCount)
        : random_(seed), screen_(screen), sceneCount_(sceneCount) {}

    InputStep next() {
        InputStep step;
        const int roll = between(0, 99);
        step.finger = down_.empty() || roll % 5 == 0 ? between(0, kFingers - 1) : anyDown();
        if (roll < 25) {
            step.kind = InputStep::Kind::Down;
            step.at = point();
            down_.insert(step.finger);
        } else if (roll < 55) {
            step.kind = InputStep::Kind::Move;
            step.at = point();
            step.frames = between(1, 12);
        } else if (roll < 75) {
            step.kind = InputStep::Kind::Up;
            down_.erase(step.finger);
        } else if (roll < 85) {
            step.kind = InputStep::Kind::Tap;
            step.at = point();
            step.frames = 2;
        } else if (roll < 91) {
            step.kind = InputStep::Kind::Key;
            static constexpr tam::Key kKeys[] = {tam::Key::Back, tam::Key::F,    tam::Key::O,
                                                 tam::Key::G,    tam::Key::Num1, tam::Key::Num2,
                                                 tam::Key::Num3, tam::Key::Q};
            step.key = kKeys[between(0, static_cast<int>(std::size(kKeys)) - 1)];
        } else if (roll < 93) {
            step.kind = InputStep::Kind::Load;
            step.scene = between(0, sceneCount_ - 1);
        } else {
            step.kind = InputStep::Kind::Wait;
            step.frames = between(1, 30);
        }
        return step;
    }

    // The game started again (it quit, or its fingers were all lifted).
    void forgetFingers() { down_.clear(); }

    static constexpr int kFingers = 3;

  private:
    int between(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random_);
    }
    int anyDown() {
        auto it = down_.begin();
        std::advance(it, between(0, static_cast<int>(down_.size()) - 1));
        return *it;
    }
    // Nine in ten on the screen; the others up to a screen size beyond an edge.
    Vec2 point() {
        const bool off = between(0, 9) == 0;
        std::uniform_real_distribution<float> x(off ? -screen_.x : 0,
                                                off ? 2 * screen_.x : screen_.x);
        std::uniform_real_distribution<float> y(off ? -screen_.y : 0,
                                                off ? 2 * screen_.y : screen_.y);
        return {x(random_), y(random_)};
    }

    std::mt19937 random_;
    Vec2 screen_;
    int sceneCount_;
    std::set<int> down_;
};

}  // namespace tam::testing
