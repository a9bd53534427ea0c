#include "game/common/TouchHandlers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/GameScene.h"

namespace tam {
namespace {

using testing::GameScene;

// Handlers hear the fingers only while attached: detached, attached again (which replaces the
// first set) or gone with their script, they hear nothing more.
TEST(TouchHandlers, HearFingersOnlyWhileAttachedAndGoWithTheirOwner) {
    GameScene game;
    game.start();
    std::vector<std::string> heard;
    const auto note = [&heard](std::string what) {
        return [&heard, what](const FingerEvent&) { heard.push_back(what); };
    };
    std::optional<TouchHandlers> handlers(std::in_place);
    handlers->attach(note("down"), nullptr, note("up"));
    game.press({0, 0, 0});
    game.release({0, 0, 0});
    handlers->attach(note("down again"), nullptr, nullptr);
    game.press({0, 0, 0});
    game.release({0, 0, 0});
    handlers->detach();
    game.press({0, 0, 0});
    game.release({0, 0, 0});
    handlers->attach(note("late"), nullptr, nullptr);
    handlers.reset();
    game.press({0, 0, 0});
    game.release({0, 0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "down again"}));
}

}  // namespace
}  // namespace tam
