#pragma once

// Level 1 as the game starts it, with its animated sky (snow and clouds) on or off, run long
// enough for the snow to fill the sky: the state the sky benchmarks measure a frame in.
#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/app/GameSettings.h"
#include "game/effects/DynamicBackgrounds.h"

namespace tam::bench {

constexpr float kFrameSeconds = 1.0f / 60;

// False when the level did not start.
inline bool startLevelWithSky(Engine& engine, bool animated) {
    ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
    Log::setStderr(false);
    Options options;
    options.headless = true;
    options.assetsDir = TAMBOREL_ASSETS_DIR;
    options.level = 1;
    if (GameStart::prepare(engine, options) != ExitStatus::Ok) {
        return false;
    }
    engine.prefs().setInt(GameSettings::DynamicBackgroundsKey, animated ? 1 : 0);
    DynamicBackgrounds::Apply();
    for (int i = 0; i < 15 * 60; ++i) {  // fifteen seconds: snow from top to bottom
        engine.frame(kFrameSeconds);
    }
    return true;
}

}  // namespace tam::bench
