#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Toggle.h"
#include "game/dragsnap/Highlight.h"

namespace tam::testing {

// Touches as a small child gives them, from a fixed seed: up to `maxFingers` fingers go down,
// wander, stop, go off the edge of the screen and lift in any order. About half of the time a
// finger goes down on one of the places to grab that the caller names (pieces, buttons) and
// heads for one of the places to drop on (slots, other pieces); otherwise it goes anywhere on
// the screen or a little beyond it.
class RandomTouches {
  public:
    enum class Kind { Down, Move, Up };
    struct Touch {
        Kind kind;
        int finger;
        Vec2 at;  // screen pixels, origin bottom-left
    };

    RandomTouches(std::uint32_t seed, Vec2 screen, int maxFingers = 3)
        : random_(seed), screen_(screen), maxFingers_(maxFingers) {}

    struct Spots {
        std::vector<Vec2> grab;
        std::vector<Vec2> drop;
    };

    // What a child reaches for in the scene as it is now: everything with a collider (pieces,
    // the rotate button) and the screen's buttons and toggles to grab; the slots, shown or not,
    // and the other pieces (for piles) to drop on.
    static Spots spotsIn(const Engine& engine) {
        Spots found;
        const Scene* scene = engine.scene();
        if (!scene) {
            return found;
        }
        const Vec2 screen = engine.screenSize();
        if (const Camera* camera = Camera::main()) {
            for (const Collider2D* c : scene->findObjectsOfType<Collider2D>()) {
                found.grab.push_back(camera->worldToScreen(c->node().position()));
                found.drop.push_back(found.grab.back());
            }
            scene->forEachObject([&found, camera](const SceneObject& object) {
                if (const auto* slot = object.getComponent<Highlight>()) {
                    found.drop.push_back(camera->worldToScreen(slot->node().position()));
                }
            });
        }
        CanvasWalk walk;
        walk.collect(*scene, screen);
        walk.visit([&found, screen](const CanvasVisit& visit) {
            if (visit.object.getComponent<Button>() || visit.object.getComponent<Toggle>()) {
                const Vec2 pixel = visit.mapping.toPixels(visit.object.node().position().xy());
                found.grab.push_back({pixel.x, screen.y - pixel.y});
            }
            return true;
        });
        return found;
    }

    Touch next(const Spots& spots) {
        const double roll = chance();
        const bool mayAddFinger = static_cast<int>(down_.size()) < maxFingers_;
        if (down_.empty() || (mayAddFinger && roll < 0.08)) {
            return press(spots);
        }
        Finger& finger = down_[pick(down_.size())];
        if (roll < 0.2) {
            return lift(finger.id);
        }
        if (chance() < 0.15) {
            finger.goal = place(spots.drop);
        }
        // A step of a few percent up to the whole way, so that drags are slow and fast.
        const float share = static_cast<float>(0.05 + 0.95 * chance() * chance());
        finger.at = finger.at + (finger.goal - finger.at) * share;
        return {Kind::Move, finger.id, finger.at};
    }

    // Half of the time one of the spots, otherwise anywhere on the screen or a little beyond.
    Vec2 place(const std::vector<Vec2>& spots) {
        if (!spots.empty() && chance() < 0.5) {
            return spots[pick(spots.size())];
        }
        // A tenth of the screen beyond each edge: fingers slide off the glass.
        const float x = static_cast<float>(chance() * 1.2 - 0.1) * screen_.x;
        const float y = static_cast<float>(chance() * 1.2 - 0.1) * screen_.y;
        return {x, y};
    }

    // The lowest finger id that is not down now.
    int freeFinger() const {
        int id = 0;
        while (isDown(id)) {
            ++id;
        }
        return id;
    }
    bool isDown(int id) const {
        return std::any_of(down_.begin(), down_.end(),
                           [id](const Finger& f) { return f.id == id; });
    }
    bool anyDown() const { return !down_.empty(); }

    // Lifts every finger still down, where it is.
    std::vector<Touch> liftAll() {
        std::vector<Touch> ups;
        while (!down_.empty()) {
            ups.push_back(lift(down_.front().id));
        }
        return ups;
    }
    // The game started again: no finger is down on it.
    void forgetFingers() { down_.clear(); }

    // Gives the touch to the game as a player's finger: through the engine's UI pointer.
    static void apply(Engine& engine, const Touch& touch) {
        switch (touch.kind) {
            case Kind::Down:
                engine.pointer().press(touch.finger, touch.at);
                break;
            case Kind::Move:
                engine.pointer().moveTo(touch.finger, touch.at);
                break;
            case Kind::Up:
                engine.pointer().release(touch.finger, touch.at);
                break;
        }
    }

  private:
    struct Finger {
        int id;
        Vec2 at;
        Vec2 goal;
    };

    double chance() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }
    Touch press(const Spots& spots) {
        const int id = freeFinger();
        // A finger lands on the glass, not beyond it.
        Vec2 at = place(spots.grab);
        at = {std::clamp(at.x, 0.0f, screen_.x - 1), std::clamp(at.y, 0.0f, screen_.y - 1)};
        down_.push_back({id, at, place(spots.drop)});
        return {Kind::Down, id, at};
    }
    Touch lift(int id) {
        const auto it =
            std::find_if(down_.begin(), down_.end(), [id](const Finger& f) { return f.id == id; });
        const Touch up{Kind::Up, id, it->at};
        down_.erase(it);
        return up;
    }

    std::mt19937 random_;
    Vec2 screen_;
    int maxFingers_;
    std::vector<Finger> down_;
};

}  // namespace tam::testing
