#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/HookRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/session/Engine.h"
#include "support/LoggedLines.h"

namespace tam::test {

// A fresh engine and a scene built in code. Objects are added to `scene` first; start() hands
// it to the engine (creation and enable hooks run then) and frames() steps it.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() {
        Log::setStderr(false);
        Log::clearRecent();
        HookRecorder::registerType();
    }
    ~EngineFixture() override { Log::setStderr(true); }

    void start() { engine.setScene(std::move(ownedScene_)); }
    void frames(int count = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            engine.frame(dt);
        }
    }

    // A top object of the scene with one recorder.
    HookRecorder& recorded(const std::string& name) {
        return scene.create(name).addComponent<HookRecorder>(journal);
    }
    HookRecorder& recorded(SceneObject& parent, const std::string& name) {
        return parent.createChild(name).addComponent<HookRecorder>(journal);
    }

    // The journal so far, emptied for the next step of a test.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    static std::vector<std::string> errors() { return testing::loggedLines(); }

    // Declared before the engine, so that the hooks of the last scene's unload can still write.
    std::vector<std::string> journal;
    Engine engine;

  private:
    std::unique_ptr<Scene> ownedScene_ = std::make_unique<Scene>("Test", 0);

  protected:
    Scene& scene = *ownedScene_;
};

}  // namespace tam::test
