#include "engine/ui/PressedLook.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/media/Sprite.h"
#include "engine/ui/UiImage.h"

namespace tam::test {
namespace {

class PressedLookTest : public EngineFixture {};

// A held control is smaller and darker, and comes back exactly as it was, whether its
// picture is a screen image or a world sprite; pressing again while held does not shrink it
// twice.
TEST_F(PressedLookTest, APressShrinksAndDarkensAndTheReleaseRestoresExactly) {
    SceneObject& button = scene.create("button");
    button.node().localScale = {2, 2, 1};
    auto& image = button.addComponent<UiImage>();
    image.color = {1, 0.5f, 0.25f, 0.75f};
    SceneObject& lever = scene.create("lever");
    auto& sprite = lever.addComponent<Sprite>();
    start();

    PressedLook look;
    look.press(button);
    look.press(button);
    EXPECT_TRUE(look.pressed());
    EXPECT_FLOAT_EQ(button.node().localScale.x, 2 * PressedLook::Scale);
    EXPECT_FLOAT_EQ(button.node().localScale.z, 1);
    EXPECT_FLOAT_EQ(image.color.r, PressedLook::Shade);
    EXPECT_FLOAT_EQ(image.color.a, 0.75f) << "as see-through as before";
    look.release();
    EXPECT_EQ(button.node().localScale, Vec3(2, 2, 1));
    EXPECT_EQ(image.color, (Color{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_FALSE(look.pressed());

    look.press(lever);
    EXPECT_FLOAT_EQ(sprite.color.g, PressedLook::Shade);
    look.release();
    look.release();
    EXPECT_EQ(sprite.color, Color{});
}

TEST_F(PressedLookTest, AnObjectGoneWhileHeldIsForgotten) {
    SceneObject& button = scene.create("button");
    start();
    PressedLook look;
    look.press(button);
    engine.destroy(button);
    engine.frame(0.016f);
    look.release();
    EXPECT_FALSE(look.pressed());
}

}  // namespace
}  // namespace tam::test
