// Every scene with the animated sky has its snow, its clouds and the camera's marker "right",
// loads without a fault, and draws its sky behind everything but the backdrop: never over a
// piece, the board or a button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/files/SceneLoader.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "game/GameComponents.h"
#include "support/CaseName.h"

namespace tam {
namespace {

// Pictures at this sorting order or below are backdrops, drawn behind the sky on purpose.
constexpr int kBackdropOrder = -10;

struct Drawn {
    float depth;
    int order;
    std::string path;
};

// Whether `a` is drawn before (under) `b`: higher depth first, then the lower sorting order.
bool under(const Drawn& a, const Drawn& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
}

bool inSky(const SceneObject& object) {
    for (const Node* n = &object.node(); n; n = n->parent()) {
        if (n->object().name() == "snow" || n->object().name() == "clouds") {
            return true;
        }
    }
    return false;
}

class SkyScene : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
        SceneLoader loader(engine.resources());
        scene = loader.load(std::string(TAMBOREL_ASSETS_DIR) + "/scenes/" + GetParam() + ".json",
                            GetParam(), 0);
        ASSERT_TRUE(scene);
        EXPECT_EQ(loader.errorCount(), 0);
    }
    void TearDown() override { Log::setStderr(true); }

    Engine engine;
    std::unique_ptr<Scene> scene;
};

TEST_P(SkyScene, HasSnowCloudsAndTheMarkerAndDrawsThemBehindEverything) {
    ASSERT_NE(scene->find("snow"), nullptr) << GetParam();
    ASSERT_NE(scene->find("clouds"), nullptr) << GetParam();
    std::vector<Drawn> sky;
    std::vector<Drawn> rest;
    bool marker = false;
    scene->forEachObject([&](SceneObject& o) {
        const float depth = o.node().position().z;
        if (o.getComponent<Camera>()) {
            marker = marker || o.node().find("right") != nullptr;
        }
        if (const auto* emitter = o.getComponent<ParticleEmitter>(); emitter && inSky(o)) {
            sky.push_back({depth, emitter->sortingOrder, o.path()});
        }
        if (const auto* sprite = o.getComponent<Sprite>()) {
            if (inSky(o)) {
                sky.push_back({depth, sprite->sortingOrder, o.path()});
            } else if (sprite->sortingOrder > kBackdropOrder) {
                rest.push_back({depth, sprite->sortingOrder, o.path()});
            }
        }
    });
    EXPECT_TRUE(marker) << GetParam() << ": the camera has no child \"right\"";
    EXPECT_GE(sky.size(), 3u);
    for (const Drawn& s : sky) {
        for (const Drawn& r : rest) {
            EXPECT_TRUE(under(s, r)) << GetParam() << ": " << s.path << " is drawn over " << r.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SkyScene,
                         ::testing::Values("MainMenu", "Scene1", "Scene2", "Scene3", "Scene4",
                                           "Scene5", "Scene6", "Playground"),
                         testing::CaseName());

}  // namespace
}  // namespace tam
