// A restless player in every built scene: random fingers, keys and scene loads from fixed seeds.
// Whatever happens, the game keeps running and every piece stays somewhere a child can reach.
// tools/monkey plays the same for as many steps as a tester likes, with any seed
// (TAMBOREL_MONKEY_STEPS in all, TAMBOREL_MONKEY_SEED).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"
#include "support/CaseName.h"
#include "support/DropChecks.h"
#include "support/RandomInput.h"

namespace tam {
namespace {

using testing::InputStep;
using testing::RandomTouches;

long long fromEnvironment(const char* name, long long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

std::vector<std::string> builtScenes() {
    std::string problem;
    const auto text =
        FileReader::read(std::string(TAMBOREL_ASSETS_DIR) + "/scenes/build.json", problem);
    return nlohmann::json::parse(text.value_or("{}"), nullptr, false)
        .value("scenes", std::vector<std::string>{});
}

// The game as the program starts it headless, in one scene of the build list.
class Game {
  public:
    explicit Game(const std::string& scene) {
        Options options;
        options.headless = true;
        options.assetsDir = TAMBOREL_ASSETS_DIR;
        options.scene = scene;
        started_ = GameStart::prepare(engine_, options) == ExitStatus::Ok;
    }
    bool started() const { return started_; }
    Engine& engine() { return engine_; }
    void frames(int count) {
        for (int i = 0; i < count && !engine_.quitRequested(); ++i) {
            backend_.step();
        }
    }

  private:
    Engine engine_;
    HeadlessBackend backend_{engine_};
    bool started_ = false;
};

// Plays a step into a game: fingers go through the UI pointer, as a player's do.
void play(Game& game, const InputStep& step) {
    Engine& engine = game.engine();
    switch (step.kind) {
        case InputStep::Kind::Finger:
            RandomTouches::apply(engine, step.touch);
            game.frames(1);
            break;
        case InputStep::Kind::Tap:
            RandomTouches::apply(engine, step.touch);
            game.frames(step.frames);
            RandomTouches::apply(engine,
                                 {RandomTouches::Kind::Up, step.touch.finger, step.touch.at});
            game.frames(1);
            break;
        case InputStep::Kind::Key:
            engine.input().press(step.key);
            game.frames(1);
            engine.input().release(step.key);
            game.frames(1);
            break;
        case InputStep::Kind::Load:
            engine.scenes().LoadScene(step.scene);
            game.frames(1);
            break;
        case InputStep::Kind::Wait:
            game.frames(step.frames);
            break;
    }
}

// Lifts every finger still down where it is, and lets the drops settle.
void liftAll(Game& game, RandomTouches& touches) {
    for (const RandomTouches::Touch& up : touches.liftAll()) {
        RandomTouches::apply(game.engine(), up);
    }
    game.frames(30);
}

// Every drop is finished: none at the depth of a lifted piece, each where its drop left it at
// its size, and no slot's marker lit.
void expectNoDropHalfDone(const Scene& scene, const HighlightManager& slots,
                          const std::string& when) {
    for (const Puzzle* piece : scene.findObjectsOfType<Puzzle>()) {
        const std::string what = piece->object().path() + " " + when;
        EXPECT_GT(piece->node().position().z, -5) << what << " is still lifted";
        EXPECT_EQ(testing::unfinishedDrop(*piece, slots), "") << what;
    }
    const Highlight* lit = testing::litSlot(scene, slots);
    EXPECT_EQ(lit, nullptr) << lit->object().path() << " is lit " << when;
}

// What must hold once every finger is up and the game has settled.
void expectSettled(Engine& engine, const std::string& when) {
    const Scene* scene = engine.scene();
    ASSERT_NE(scene, nullptr) << when;
    scene->forEachObject([&when](SceneObject& object) {
        ASSERT_TRUE(object.node().position().isFinite()) << object.path() << " " << when;
    });
    const Camera* camera = Camera::main();
    const Vec2 screen = engine.screenSize();
    for (const Puzzle* piece : scene->findObjectsOfType<Puzzle>()) {
        const Vec3 at = piece->object().node().position();
        if (camera) {
            const Vec2 pixel = camera->worldToScreen(at);
            EXPECT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x <= screen.x && pixel.y <= screen.y)
                << piece->object().path() << " is off the screen at " << pixel.x << "," << pixel.y
                << " " << when;
        }
    }
    if (const auto* slots = scene->findObjectOfType<HighlightManager>()) {
        expectNoDropHalfDone(*scene, *slots, when);
    }
}

// Every piece rests: snapped into its slot or lying where it was dropped, not moving.
void expectResting(Game& game, const std::string& when) {
    std::vector<std::pair<const Puzzle*, Vec3>> before;
    for (const Puzzle* piece : game.engine().scene()->findObjectsOfType<Puzzle>()) {
        before.emplace_back(piece, piece->object().node().position());
    }
    game.frames(10);
    for (const auto& [piece, at] : before) {
        EXPECT_EQ(piece->object().node().position(), at)
            << piece->object().path() << " still moves " << when;
    }
}

class MonkeyTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        Log::setStderr(false);
    }
    void TearDown() override { Log::setStderr(true); }
};

TEST_P(MonkeyTest, RandomInputNeverStopsTheGameNorLosesAPiece) {
    const std::string scene = GetParam();
    // The steps are shared out among the scenes.
    const long long steps = fromEnvironment("TAMBOREL_MONKEY_STEPS", 20'000) /
                            static_cast<long long>(builtScenes().size());
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("TAMBOREL_MONKEY_SEED", 1));
    auto game = std::make_unique<Game>(scene);
    ASSERT_TRUE(game->started()) << scene;
    testing::RandomInput input(
        seed + static_cast<std::uint32_t>(std::hash<std::string>{}(scene) % 1000),
        game->engine().screenSize(), static_cast<int>(game->engine().scenes().buildList().size()));
    int restarts = 0;
    for (long long i = 0; i < steps; ++i) {
        play(*game, input.next(RandomTouches::spotsIn(game->engine())));
        if (game->engine().quitRequested()) {
            // The back key in the main menu quits: the player starts the game again.
            game = std::make_unique<Game>(scene);
            input.touches().forgetFingers();
            ++restarts;
        }
        if (i % 1000 == 999 || i + 1 == steps) {
            liftAll(*game, input.touches());
            const std::string when = "after step " + std::to_string(i + 1) + " of seed " +
                                     std::to_string(seed) + " in " + scene;
            expectSettled(game->engine(), when);
            expectResting(*game, when);
            if (HasFailure()) {
                return;
            }
        }
    }
    RecordProperty("restarts", restarts);
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltScene, MonkeyTest, ::testing::ValuesIn(builtScenes()),
                         testing::CaseName());

}  // namespace
}  // namespace tam
