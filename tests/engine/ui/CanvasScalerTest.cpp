/*
 * Checks the canvas scale for several screen sizes, then the mapping between local and screen
 * positions and two special settings of the factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/ui/Canvas.h"

namespace tam::test {
namespace {

TEST_F(EngineFixture, CanvasScalerFollowsTheScreenBetweenWidthAndHeight) {
    SceneObject& canvasObject = scene.create("canvas");
    auto& canvas = canvasObject.addComponent<Canvas>();
    auto& scaler = canvasObject.addComponent<CanvasScaler>();
    SceneObject& label = canvasObject.createChild("label");
    label.node().localPosition = {100, -50, 0};
    start();
    const struct {
        Vec2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1024, 768}, 1, 1},
        {{2048, 1536}, 1, 2},
        {{2048, 768}, 1, 1},
        {{2048, 768}, 0, 2},
        {{2048, 768}, 0.5f, std::sqrt(2.0f)},
        {{512, 768}, 0, 0.5f},
    };
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        // The ratios of width and height to 1024 × 768 are blended as powers: at 2048 × 768 and
        // 0.5 that is 2^0.5 · 1^0.5, about 1.414, not the mean of 1.5.
        EXPECT_NEAR(scaler.factor(c.screen), c.expected, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    engine.setScreenSize({2048, 1536});
    scaler.matchWidthOrHeight = 1;
    EXPECT_EQ(Canvas::of(label), &canvas);
    const Vec2 onScreen = canvas.screenPosition(label);
    // The middle of the screen is the canvas origin and the scale is 2, so 100 becomes 1024 + 200.
    EXPECT_NEAR(onScreen.x, 1024 + 200, 1e-3);
    EXPECT_NEAR(onScreen.y, 768 - 100, 1e-3);
    const Vec2 back = canvas.fromScreen(onScreen);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, -50, 1e-3);
    // A factor that is set replaces the one from the screen: 3, not 2 · 3.
    scaler.scaleFactor = 3;
    EXPECT_FLOAT_EQ(canvas.scale(), 3);
    scaler.referenceResolution = {0, 0};
    scaler.scaleFactor = 0;
    EXPECT_FLOAT_EQ(canvas.scale(), 1) << "a broken reference gives the plain factor";
}

}  // namespace
}  // namespace tam::test
