/*
 * Moves objects between parents in a scene the engine already runs, and checks the tree, the
 * positions and the hooks that HookRecorder writes into the journal. The fixture builds its
 * objects, calls start() to wake them and then take() to drop those first hooks, so each test sees
 * only what its own moves cause. The tests on EngineFixture itself cover a very deep tree and the
 * component casts.
 */
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"

namespace tam::test {
namespace {

using Journal = std::vector<std::string>;

class SceneObjectParent : public EngineFixture {
  protected:
    SceneObjectParent() {
        holder = &scene.create("holder");
        holder->node().localPosition = {5, 0, 0};
        holder->node().localRotation = {0, 0, 90};
        holder->node().localScale = {2, 2, 1};
        piece = &recorded(*holder, "piece");
        // The holder's transform makes world and local positions differ: (1, 0, 0) is scaled to
        // (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved to (5, 2, 0).
        piece->node().localPosition = {1, 0, 0};
        shelf = &scene.create("shelf");
        shelf->node().localPosition = {0, 10, 0};
        start();
        take();
    }

    // Plain pointers into the scene, which owns the objects.
    SceneObject* holder;
    HookRecorder* piece;
    SceneObject* shelf;
};

TEST_F(SceneObjectParent, KeepsTheWorldPositionWhenAsked) {
    SceneObject& p = piece->object();
    const Vec3 world = p.node().position();  // (5, 2, 0)
    // To stay at (5, 2, 0) below a shelf at (0, 10, 0), the local position has to become (5, -8,
    // 0).
    p.setParent(shelf);
    EXPECT_EQ(p.node().parent(), &shelf->node());
    EXPECT_NEAR(p.node().position().x, world.x, 1e-4);
    EXPECT_NEAR(p.node().position().y, world.y, 1e-4);
    EXPECT_EQ(p.path(), "/shelf/piece");

    // Without a parent, local and world position are the same, and the object joins the end of the
    // scene's top objects.
    p.setParent(nullptr);
    EXPECT_EQ(p.node().parent(), nullptr);
    EXPECT_EQ(p.path(), "/piece");
    EXPECT_NEAR(p.node().localPosition.x, world.x, 1e-4);
    EXPECT_NEAR(p.node().localPosition.y, world.y, 1e-4);
    EXPECT_EQ(&scene.rootObject(scene.rootCount() - 1), &p);

    // With false the local (5, 2, 0) stays and the world position jumps, here to (1, 10, 0).
    p.setParent(holder, false);
    EXPECT_NEAR(p.node().localPosition.x, world.x, 1e-4) << "the local position is kept instead";
    EXPECT_TRUE(take().empty()) << "moving between active parents calls no hooks";
}

TEST_F(SceneObjectParent, RefusesMovesThatWouldBreakTheTree) {
    SceneObject& p = piece->object();
    SceneObject& below = p.createChild("below");
    // Accepting this would close a loop and cut the holder off from the top of the scene.
    holder->setParent(&below);  // its own grandchild
    holder->setParent(holder);
    p.setParent(holder);  // already there: stays where it is among its siblings
    EXPECT_EQ(holder->node().parent(), nullptr);
    EXPECT_EQ(p.node().parent(), &holder->node());
    EXPECT_EQ(below.path(), "/holder/piece/below");
    EXPECT_EQ(scene.rootCount(), 2u);
}

TEST_F(SceneObjectParent, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    // The shelf has no recorder, so this itself writes nothing into the journal.
    shelf->setActive(false);
    SceneObject& p = piece->object();
    p.setParent(shelf);
    EXPECT_FALSE(p.activeInHierarchy());
    // Only the parent's state stops the piece; its own flag is untouched, which is why moving it
    // back is enough to enable it.
    EXPECT_TRUE(p.activeSelf());
    EXPECT_EQ(take(), (Journal{"piece.OnDisable"}));
    p.setParent(holder);
    EXPECT_EQ(take(), (Journal{"piece.OnEnable"}));
}

TEST_F(SceneObjectParent, NeverWokenObjectWakesWhenMovedUnderAnActiveParent) {
    SceneObject& closed = scene.create("closed");
    closed.setActive(false);
    // Added below an inactive object, so Awake is held back until the move.
    HookRecorder& late = recorded(closed, "late");
    EXPECT_TRUE(take().empty());
    late.object().setParent(shelf);
    // No Start yet, because no frame has been run since.
    EXPECT_EQ(take(), (Journal{"late.Awake", "late.OnEnable"}));
}

TEST_F(SceneObjectParent, ObjectsStayInTheirOwnScene) {
    // This object belongs to no scene, so it can neither enter one nor take an object out of one.
    SceneObject loose("loose");
    loose.setParent(shelf);
    EXPECT_EQ(loose.node().parent(), nullptr);
    piece->object().setParent(&loose);
    EXPECT_EQ(piece->object().node().parent(), &holder->node());
    Scene other("Other", 1);
    piece->object().setParent(&other.create("elsewhere"));
    EXPECT_EQ(piece->object().node().parent(), &holder->node());
    // A refused move must not leave a child entry behind in the parent either.
    EXPECT_EQ(shelf->node().childCount(), 0u);
    EXPECT_EQ(loose.node().childCount(), 0u);
}

// Far deeper than any scene: every walk of the tree copes, from waking to destruction.
TEST_F(EngineFixture, DeepChainOfObjectsLivesAndDies) {
    constexpr int kDepth = 2000;
    SceneObject* leaf = &scene.create("0");
    for (int i = 1; i < kDepth; ++i) {
        leaf = &leaf->createChild(std::to_string(i));
    }
    // Only the last object records, so each journal line shows that a walk reached the bottom.
    HookRecorder& deepest = leaf->addComponent<HookRecorder>(journal);
    start();
    frames();
    EXPECT_EQ(take(), (Journal{"1999.Awake", "1999.OnEnable", "1999.Start", "1999.Update"}));
    // 2,000 slashes and 10 + 180 + 2,700 + 4,000 digits make 8,890.
    EXPECT_EQ(deepest.object().path().size(), 8890u);  // "/0/1/…/1999"
    // A name that does not exist makes the search go through the whole chain.
    EXPECT_EQ(scene.find("nothing"), nullptr);
    scene.rootObject(0).setActive(false);
    scene.rootObject(0).setActive(true);
    // Destruction waits for the frame: the journal below still has an Update before OnDisable and
    // OnDestroy. Awake and Start do not come again after the switch off and on.
    engine.destroy(scene.rootObject(0));
    frames();
    EXPECT_EQ(take(), (Journal{"1999.OnDisable", "1999.OnEnable", "1999.Update", "1999.OnDisable",
                               "1999.OnDestroy"}));
    EXPECT_EQ(scene.rootCount(), 0u);
}

// Final types are told by their tag, the rest by dynamic_cast: both give the same answers for
// every pair of component and type asked for, including a type the component only derives from.
TEST_F(EngineFixture, ComponentCastAnswersAsDynamicCastDoes) {
    SceneObject& object = scene.create("mixed");
    const std::vector<Component*> components = {
        &object.addComponent<Sprite>(), &object.addComponent<Text3D>(),
        &object.addComponent<Canvas>(), &object.addComponent<FadeGroup>(),
        &object.addComponent<HookRecorder>(journal)};
    for (Component* c : components) {
        SCOPED_TRACE(std::string(c->typeName()));
        EXPECT_EQ(componentCast<Sprite>(c), dynamic_cast<Sprite*>(c));
        EXPECT_EQ(componentCast<Text3D>(c), dynamic_cast<Text3D*>(c));
        EXPECT_EQ(componentCast<Canvas>(c), dynamic_cast<Canvas*>(c));
        EXPECT_EQ(componentCast<FadeGroup>(c), dynamic_cast<FadeGroup*>(c));
        EXPECT_EQ(componentCast<HookRecorder>(c), dynamic_cast<HookRecorder*>(c));
        EXPECT_EQ(componentCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
        // The const form is a separate path and has to agree as well.
        const Component* shown = c;
        EXPECT_EQ(componentCast<Sprite>(shown), dynamic_cast<const Sprite*>(shown));
    }
    // The null pointer is given a type so that the template can deduce its argument.
    EXPECT_EQ(componentCast<Sprite>(static_cast<Component*>(nullptr)), nullptr);
    // Index 2 is the Canvas in the list above.
    EXPECT_EQ(object.getComponent<Canvas>(), components[2]);
}

}  // namespace
}  // namespace tam::test
