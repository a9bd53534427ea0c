/*
 * Plays a finger through the touch service on behalf of the keys. take presses on a piece and
 * remembers where it stood, carryTo moves the finger, and drop or putBack releases it. down_
 * allows one press at a time, so take and tap do nothing while a piece is held.
 */
#include "game/common/KeysFinger.h"

#include <optional>

#include "engine/core/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/session/Engine.h"
#include "engine/ui/ScreenArea.h"
#include "game/common/CameraHelper.h"

namespace tam {
namespace {

// The middle of the collider on the screen, when a finger there would touch it.
std::optional<Vec2> uncoveredMiddle(const Collider2D& collider) {
    const std::optional<ScreenArea> area = ScreenArea::of(collider.object());
    if (!area || CameraHelper::ColliderUnder(area->centre()) != &collider) {
        return std::nullopt;
    }
    return area->centre();
}

}  // namespace

bool KeysFinger::take(SceneObject& piece) {
    const auto* collider = piece.getComponent<Collider2D>();
    const std::optional<Vec2> middle = collider ? uncoveredMiddle(*collider) : std::nullopt;
    if (down_ || !middle) {
        return false;
    }
    at_ = *middle;
    down_ = true;
    carried_ = &piece;
    takenFrom_ = piece.node().position().xy();
    Engine::current().touch().press(Id, at_);
    // The target is the place the piece was taken from, so this first move amounts to the lift.
    carryTo(takenFrom_);
    return true;
}

void KeysFinger::carryTo(Vec2 world) {
    const Camera* camera = Camera::main();
    const SceneObject* piece = carried_.get();
    if (!camera || !piece || !down_) {
        return;
    }
    // On a screen 1536 pixels high the lift is 6 * 1536 / 768 = 12 pixels.
    const float lift = LiftPixels * Engine::current().screenSize().y / 768;
    const Vec2 now = camera->worldToScreen(piece->node().position());
    const Vec2 wanted = camera->worldToScreen({world.x, world.y, 0}) + Vec2{0, lift};
    // Moving by the piece's remaining distance keeps the finger's offset from the piece unchanged.
    at_ += wanted - now;
    Engine::current().touch().moveTo(Id, at_);
}

SceneObject* KeysFinger::drop() {
    if (down_) {
        down_ = false;
        Engine::current().touch().release(Id, at_);
    }
    // Read after the release, so a piece handed over by carryInstead during it is the one
    // returned.
    SceneObject* piece = carried_.get();
    carried_ = nullptr;
    return piece;
}

SceneObject* KeysFinger::putBack() {
    carryTo(takenFrom_);
    return drop();
}

void KeysFinger::tap(const Collider2D& collider) {
    const std::optional<Vec2> middle = uncoveredMiddle(collider);
    if (down_ || !middle) {
        return;
    }
    TouchService& touch = Engine::current().touch();
    touch.press(Id, *middle);
    touch.release(Id, *middle);
}

}  // namespace tam
