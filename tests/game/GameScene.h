#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/session/Engine.h"
#include "game/common/CameraHelper.h"

namespace tam::testing {

// A level-sized scene built in code: a manual clock, an engine, a main camera with the
// CameraHelper, and touches given in world coordinates. Build the objects, then start(). Its
// engine is a session of its own, so nothing of an earlier test's run is left.
// The clock moves a sixtieth of a second per frame unless told to stay for exact timings.
class GameScene {
  public:
    explicit GameScene(int level = 1, bool clockFollowsFrames = true)
        : clockFollowsFrames_(clockFollowsFrames),
          building_(std::make_unique<Scene>("Scene" + std::to_string(level), level)) {
        Clock::setCurrent(&clock);
        Log::clearRecent();
        SceneObject& cameraObject = building_->create("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.node().localPosition = {0, 0, -10};
        cameraObject.addComponent<Camera>();
        cameraObject.addComponent<CameraHelper>();
    }
    ~GameScene() { Clock::setCurrent(nullptr); }

    // The scene being built before start(), the live one after.
    Scene& scene() { return building_ ? *building_ : *engine.scene(); }

    SceneObject& create(std::string name, Vec3 position = {}, SceneObject* parent = nullptr) {
        SceneObject& object =
            parent ? parent->createChild(std::move(name)) : scene().create(std::move(name));
        object.node().setPosition(position);
        return object;
    }
    // An object the point query can find: a collider of `size` world units.
    SceneObject& touchable(std::string name, Vec3 position = {}, SceneObject* parent = nullptr,
                           float size = 1) {
        SceneObject& object = create(std::move(name), position, parent);
        object.addComponent<BoxCollider2D>().size = {size, size};
        return object;
    }

    void start() {
        engine.setScene(std::move(building_));
        frame();
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            if (clockFollowsFrames_) {
                clock.advance(1.0 / 60);
            }
            engine.frame(1 / 60.f);
        }
    }

    Vec2 screen(Vec3 world) const { return Camera::main()->worldToScreen(world); }
    void press(Vec3 world, int finger = 0) {
        engine.pointer().press(finger, screen(world));
        frame();
    }
    void moveTo(Vec3 world, int finger = 0) {
        engine.pointer().moveTo(finger, screen(world));
        frame();
    }
    void release(Vec3 world, int finger = 0) {
        engine.pointer().release(finger, screen(world));
        frame();
    }
    // Down on `from`, `steps` moves that end on `to`, then up there.
    void drag(Vec3 from, Vec3 to, int steps = 5, int finger = 0) {
        press(from, finger);
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            moveTo(from + (to - from) * k, finger);
        }
        release(to, finger);
    }

    static bool logged(std::string_view text) {
        const auto& lines = Log::recent();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& l) { return l.text == text; });
    }
    static int loggedCount(std::string_view text) {
        const auto& lines = Log::recent();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const LogLine& l) { return l.text == text; }));
    }
    static bool loggedError(std::string_view start) {
        const auto& lines = Log::recent();
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == LogLevel::Error && l.text.starts_with(start);
        });
    }

    ManualClock clock;
    Engine engine;

  private:
    bool clockFollowsFrames_;
    std::unique_ptr<Scene> building_;
};

}  // namespace tam::testing
