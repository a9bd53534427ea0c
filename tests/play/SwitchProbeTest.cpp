// A child takes a switch by its body, its middle included: 25 presses over a switch resting in
// the tray, each moved on a little, drag the switch wherever they are more than 8 pixels from
// the lever as it is drawn; a press on the lever itself never drags (it flips the switch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "play/GameState.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::GameState;
using testing::PlayRun;

constexpr const char* kSwitch = "/pieces/switch";
// The lever as drawn, in the switch's own units: it turns about its pivot, reaches from 0.125
// behind it to its knob, and is at most as thick as the knob.
constexpr float kPivotX = -0.34375f;
constexpr float kLeverBack = 0.125f;
constexpr float kLeverReach = 0.797f;
constexpr float kLeverRadius = 0.172f;
constexpr float kLeverTurn = 100;  // degrees, the switch being off

// How far a point (the switch's own units) lies from the drawn lever.
float distanceFromLever(float x, float y) {
    const float angle = kLeverTurn * std::numbers::pi_v<float> / 180;
    const float ax = std::cos(angle);
    const float ay = std::sin(angle);
    const float along = std::clamp((x - kPivotX) * ax + y * ay, -kLeverBack, kLeverReach);
    const float dx = x - (kPivotX + along * ax);
    const float dy = y - along * ay;
    return std::max(0.0f, std::hypot(dx, dy) - kLeverRadius);
}

TEST(SwitchProbe, EveryPressOffTheDrawnLeverDragsTheSwitch) {
    PlayRun run;
    ASSERT_TRUE(run.play(4, run.write("start.txt", "wait 3\ndump start.json\n"))) << run.output();
    const GameState start(run.dump("start.json"));
    const GameState::Json& piece = start.object(kSwitch);
    ASSERT_TRUE(piece.is_object()) << run.output();
    const float x = GameState::coordinate(piece, "screen", 0);
    const float y = GameState::coordinate(piece, "screen", 1);
    const float worldX = GameState::coordinate(piece, "position", 0);
    const float scale = GameState::coordinate(piece, "scale", 0);
    const float pixelsPerUnit = 76.8f * scale;  // the switch's own units on a 1024x768 screen
    const float half = 0.75f * pixelsPerUnit;   // the switch is 1.5 units across

    std::string script = "wait 3\n";
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const float px = x + half * 0.9f * static_cast<float>(column - 2) / 2;
            const float py = y + half * 0.9f * static_cast<float>(row - 2) / 2;
            const std::string at = std::to_string(px) + "," + std::to_string(py);
            const std::string away = std::to_string(px + 60) + "," + std::to_string(py - 40);
            script += "down " + at + "\nmove " + away + " 8\ndump probe" +
                      std::to_string(row * 5 + column) + ".json\nmove " + at + " 8\nup\nwait 15\n";
        }
    }
    ASSERT_TRUE(run.play(4, run.write("probe.txt", script))) << run.output();

    int mustDrag = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const float localX = 0.75f * 0.9f * static_cast<float>(column - 2) / 2;
            const float localY = 0.75f * 0.9f * static_cast<float>(row - 2) / 2;
            const float pixelsOff = distanceFromLever(localX, localY) * pixelsPerUnit;
            const GameState probe(run.dump("probe" + std::to_string(row * 5 + column) + ".json"));
            const bool dragged =
                std::abs(GameState::coordinate(probe.object(kSwitch), "position", 0) - worldX) >
                0.3f;
            if (pixelsOff > 8) {
                ++mustDrag;
                EXPECT_TRUE(dragged) << "a press " << pixelsOff << " px from the lever at ("
                                     << localX << ", " << localY << ") did not drag the switch";
            }
            if (pixelsOff == 0) {
                EXPECT_FALSE(dragged) << "a press on the lever at (" << localX << ", " << localY
                                      << ") dragged the switch";
            }
        }
    }
    EXPECT_GE(mustDrag, 16) << "the probe should lie mostly on the body";
}

}  // namespace
}  // namespace tam
