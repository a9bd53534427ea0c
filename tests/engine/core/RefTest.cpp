/*
 * Checks that a handle to an object or component reads as none once its target has been destroyed.
 * Destruction is requested from the engine and carried out at the end of a frame, so tests look at
 * the handles before and after running one. The second test creates and destroys objects in turn
 * to show that old handles stay none while new ones work.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <vector>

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
    // Only the object was destroyed by request; the handle to its component has to end with it.
    EXPECT_FALSE(sprite) << "its components went with it";
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(sprite.operator->(), nullptr);
    EXPECT_TRUE(object == Ref<SceneObject>()) << "a gone target equals none";

    // Destroys a component alone: its handle ends, while the object that carried it lives on, as
    // the check below shows.
    engine.destroy(shade);
    frames();
    EXPECT_FALSE(otherSprite);
    EXPECT_TRUE(Ref<SceneObject>(&other));

    engine.setScene(nullptr);
    EXPECT_FALSE(Ref<Sprite>(nullptr));
}

// Lives end and seats are reused: a handle to a gone target must not come back to life when a
// new target takes the gone one's seat, however many come and go.
TEST_F(EngineFixture, RefToAGoneTargetStaysNoneWhenItsPlaceIsTaken) {
    start();
    std::vector<Ref<SceneObject>> gone;
    for (int round = 0; round < 3; ++round) {
        SceneObject& piece = scene.create("piece");
        gone.emplace_back(&piece);
        engine.destroy(piece);
        // Completes the destruction before the next round creates its piece, so that the place
        // just given up can be taken again.
        frames();
    }
    std::vector<Ref<SceneObject>> living;
    for (int i = 0; i < 3; ++i) {
        // The newcomers stay alive together, so they can take places that the gone pieces held
        // while the old handles are checked.
        living.emplace_back(&scene.create("newcomer"));
    }
    for (const Ref<SceneObject>& ref : gone) {
        EXPECT_FALSE(ref);
    }
    for (const Ref<SceneObject>& ref : living) {
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(Lifetime::Ticket{}.alive()) << "a default ticket belongs to nothing";
}

}  // namespace
}  // namespace tam::test
