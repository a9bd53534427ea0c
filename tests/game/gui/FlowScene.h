#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/files/Prefs.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/ui/OverlayStack.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "game/app/ApplicationService.h"
#include "game/app/GameSettings.h"
#include "game/gui/Forms.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/gameservice/LocalGameService.h"

namespace tam::testing {

// A game with the real build list (MainMenu, Scene1 … Scene9) whose scenes are built in code:
// `fill` adds what a test needs to every scene the game switches to. Each test starts a fresh
// run: no stored settings, no service, nothing open.
class FlowScene : public GameScene {
  public:
    using Fill = std::function<void(Scene&)>;

    explicit FlowScene(int level = 1, Fill fill = {}) : GameScene(level), fill_(std::move(fill)) {
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        engine.scenes().setBuildList(ApplicationService::BuildList());
        engine.scenes().setLoader([this](const std::string& name, int index) {
            auto scene = std::make_unique<Scene>(name, index);
            if (fill_) {
                fill_(*scene);
            }
            return scene;
        });
        if (fill_) {
            fill_(scene());
        }
    }
    // The game started again with the same stored settings.
    void restart() { engine.endServices(); }

    // Stored values, written before the service first reads them.
    void store(const std::string& key, int value) { engine.prefs().setInt(key, value); }
    nlohmann::json stored(const std::string& key) const {
        const auto& values = const_cast<FlowScene*>(this)->engine.prefs().values();
        return values.contains(key) ? values[key] : nlohmann::json();
    }
    std::string sceneName() { return engine.scene() ? engine.scene()->name() : std::string(); }

    void key(Key k) {
        engine.input().press(k);
        frame();
        engine.input().release(k);
        frame();
    }
    // Frames until `seconds` of clock have passed.
    void seconds(double s) { frame(static_cast<int>(s * 60 + 0.5)); }

  private:
    Fill fill_;
};

}  // namespace tam::testing
