/*
 * Plays level 6 to its end without a window, then draws the finished scene off screen twice: once
 * as the game draws it and once with the hidden parts drawn as well. The fixture prepares the
 * engine, runs the play script through the headless backend and sets the dynamic backgrounds
 * setting to 0 before the test draws. The test then compares the two frames pixel by pixel and
 * bounds both how far a pixel may differ and how many pixels may.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/OffscreenTarget.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/scripting/ScriptExecutor.h"
#include "engine/scripting/ScriptParser.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/app/GameSettings.h"
#include "game/effects/DynamicBackgrounds.h"

namespace tam {
namespace {

// Level 6 played to its end by its play script: every slot filled, the loop lit.
class SolvedLevelSix : public ::testing::Test {
  protected:
    void SetUp() override {
        ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        Options options;
        options.headless = true;
        options.assetsDir = TAMBOREL_ASSETS_DIR;
        options.level = 6;
        ASSERT_EQ(GameStart::prepare(engine_, options), ExitStatus::Ok);
        std::ifstream in(std::string(TAMBOREL_ASSETS_DIR) + "/../tests/play/level6_solve.txt");
        std::string text;
        for (std::string line; std::getline(in, line);) {
            // A dump command becomes an empty line instead of vanishing, so the commands after it
            // keep the line numbers they have in the file.
            text += line.starts_with("dump ") ? "\n" : line + "\n";
        }
        const std::optional<Script> script = ScriptParser::parse(text, "level6_solve");
        ASSERT_TRUE(script);
        ASSERT_EQ(ScriptExecutor(engine_, backend_, [this] { backend_.step(); }).run(*script),
                  ExitStatus::Ok);
        engine_.prefs().setInt(GameSettings::DynamicBackgroundsKey, 0);
        DynamicBackgrounds::Apply();
    }

    // Pixels are listed row by row, so index i is the same place in both frames: x = i % width, y
    // = i / width.
    static std::vector<Color> pixels(const OffscreenTarget& target) {
        std::vector<Color> all;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                all.push_back(target.pixel(x, y));
            }
        }
        return all;
    }

    // Members are built in this order and destroyed in reverse. backend_ holds on to engine_, so
    // it must come after it, and the SDL libraries outlast both.
    SdlLibraries libraries_{0};
    Engine engine_;
    HeadlessBackend backend_{engine_};
};

// The slot hints under the pieces that fill them are left out of the frame; drawn, they would
// show through the pieces' soft rims by a few levels at most.
TEST_F(SolvedLevelSix, LeavingOutTheHiddenHintsChangesTheFrameByAFewLevelsAtMost) {
    OffscreenTarget target(1024, 768, engine_.resources());
    target.render(engine_);
    const std::vector<Color> shown = pixels(target);
    target.scene().drawHidden(true);
    target.render(engine_);
    const std::vector<Color> everything = pixels(target);

    // Channels run from 0 to 1, so 20 of 255 levels is about 0.078.
    constexpr float kLevels = 20.0f / 255.0f;
    int differing = 0;
    int beyondTolerance = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float most = std::max({std::abs(shown[i].r - everything[i].r),
                                     std::abs(shown[i].g - everything[i].g),
                                     std::abs(shown[i].b - everything[i].b)});
        // Each comparison adds 0 or 1. Any difference at all counts as differing; only one above
        // the tolerance counts in the second total.
        differing += most > 0;
        beyondTolerance += most > kLevels;
    }
    // Without this check, a drawHidden() that changed nothing would give two equal frames and pass
    // the two limits below.
    EXPECT_GT(differing, 0) << "the hints were drawn in both frames";
    EXPECT_EQ(beyondTolerance, 0);
    // One hundredth of the 1024 × 768 frame is 7864 pixels.
    EXPECT_LT(differing, static_cast<int>(shown.size() / 100)) << "only the pieces' rims differ";
}

}  // namespace
}  // namespace tam
