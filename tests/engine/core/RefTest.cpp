#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/media/Sprite.h"

namespace tam::test {
namespace {

TEST_F(EngineFixture, RefReadsNoneOnceItsTargetIsGone) {
    SceneObject& bulb = scene.create("bulb");
    Sprite& glow = bulb.addComponent<Sprite>();
    SceneObject& other = scene.create("other");
    Sprite& shade = other.addComponent<Sprite>();
    start();

    const Ref<SceneObject> object(&bulb);
    const Ref<Sprite> sprite(&glow);
    const Ref<SceneObject> copy = object;
    const Ref<Sprite> otherSprite(&shade);
    EXPECT_EQ(object.get(), &bulb);
    EXPECT_EQ(sprite->image, "");
    EXPECT_TRUE(copy == &bulb);

    engine.destroy(bulb);
    EXPECT_TRUE(object) << "still there until the end of the frame";
    frames();
    EXPECT_FALSE(object);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(sprite) << "its components went with it";
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(sprite.operator->(), nullptr);
    EXPECT_TRUE(object == Ref<SceneObject>()) << "a gone target equals none";

    engine.destroy(shade);
    frames();
    EXPECT_FALSE(otherSprite);
    EXPECT_TRUE(Ref<SceneObject>(&other));

    engine.setScene(nullptr);
    EXPECT_FALSE(Ref<Sprite>(nullptr));
}

}  // namespace
}  // namespace tam::test
