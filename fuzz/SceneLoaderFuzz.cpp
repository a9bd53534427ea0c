// Fuzzing entry of the scene loader: the input is a scene file, placed among the game's own
// prefabs, loaded with the game's components and played for one frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/files/SceneLoader.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "game/GameComponents.h"
#include "support/TempFolder.h"

namespace {

// An assets folder whose prefabs are the game's own; scenes are written into it.
const tam::testing::TempFolder& assets() {
    static const tam::testing::TempFolder folder{"tamborel-fuzz"};
    static const bool ready = [] {
        std::filesystem::create_directories(folder.path() / "scenes");
        std::filesystem::create_symlink(std::filesystem::path(TAMBOREL_ASSETS_DIR) / "prefabs",
                                        folder.path() / "prefabs");
        tam::ComponentRegistry::instance().registerOnce(&tam::EngineComponents::registerAll);
        tam::ComponentRegistry::instance().registerOnce(&tam::GameComponents::registerAll);
        tam::Log::setStderr(false);
        return true;
    }();
    (void)ready;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file =
        assets().write("scenes/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    engine.resources().setAssetsDir(assets().path().string());
    tam::SceneLoader loader(engine.resources());
    engine.setScene(loader.load(file));
    backend.step();
    tam::Log::clearRecent();
    return 0;
}
