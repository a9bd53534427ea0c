/*
 * Plays simulated fingers against a DragDropManager and checks which piece is picked, how it moves
 * and which events are raised. The fixture puts the manager on a scene object, subscribes to its
 * two events and records the reported pieces in two lists. Pieces are listed and the scene is
 * started before the first press, then press, move and release steer the drag in world
 * coordinates. A pick lasts from the press to the release of the same finger, so the tests read
 * Dragged() in between and the lists afterwards.
 */
#include "game/dragsnap/DragDropManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "game/GameScene.h"
#include "game/dragsnap/IOwner.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::GameScene;

constexpr float kNear = 1e-3f;

// Answers with the value of allow and records each delta it was asked about, so a test sees both
// what the manager asked and what it did with the answer.
struct RecordingOwner : IOwner {
    bool allow = true;
    std::vector<Vec2> asked;
    bool CanBeDragged(SceneObject*, Vec2 delta) override {
        asked.push_back(delta);
        return allow;
    }
};

class DragDropManagerTest : public ::testing::Test {
  protected:
    DragDropManagerTest()
        : manager(game.create("4 - Infrastructure").addComponent<DragDropManager>()) {
        // The callbacks capture this and write into the fixture's lists, so the subscriptions are
        // held by the fixture and end with it.
        subscriptions_.push_back(manager.OnObjectDragged.subscribe(
            [this](DragDropManager&, const EventArgs<SceneObject*>& e) {
                dragged.push_back(e.Value);
            }));
        subscriptions_.push_back(manager.OnObjectDraggEnded.subscribe(
            [this](DragDropManager&, const EventArgs<SceneObject*>& e) {
                ended.push_back(e.Value);
            }));
    }

    // A touchable object is not draggable by itself; the manager must also have it on its list.
    // The "cover" object of a later test skips that second step on purpose.
    SceneObject& listed(std::string name, Vec3 position) {
        SceneObject& piece = game.touchable(std::move(name), position);
        manager.AddDragable(piece);
        return piece;
    }

    GameScene game;
    DragDropManager& manager;
    std::vector<SceneObject*> dragged;
    std::vector<SceneObject*> ended;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

TEST_F(DragDropManagerTest, DragMovesThePickedPieceByTheFingersWorldMovement) {
    SceneObject& piece = listed("battery", {0, 0, 0});
    game.start();

    game.press({0, 0, 0});
    game.moveTo({1.5f, -1, 0});

    EXPECT_NEAR(piece.node().position().x, 1.5f, kNear);
    EXPECT_NEAR(piece.node().position().y, -1, kNear);
    // Depth is compared exactly, unlike x and y, because a drag step must not change it at all.
    EXPECT_EQ(piece.node().position().z, 0);
    EXPECT_EQ(manager.Dragged(), &piece);
    EXPECT_EQ(dragged, std::vector<SceneObject*>{&piece});
    game.release({1.5f, -1, 0});
    EXPECT_EQ(ended, std::vector<SceneObject*>{&piece});
    EXPECT_EQ(manager.Dragged(), nullptr) << "the drop ends the pick";
}

TEST_F(DragDropManagerTest, APieceDraggedPastTheEdgeOfTheViewStopsAtIt) {
    SceneObject& piece = listed("battery", {0, 0, 0});
    game.start();
    const Camera& camera = *Camera::main();
    // Half the view on each axis, so the visible edges lie at eye.x ± half.x and eye.y ± half.y.
    const Vec2 half = camera.viewSize() * 0.5f;
    const Vec3 eye = camera.node().position();

    game.press({0, 0, 0});
    // The finger leaves the view on both axes at once. Each axis stops separately, with the
    // piece's centre on the edge.
    game.moveTo({eye.x + 3 * half.x, eye.y - 5 * half.y, 0});
    EXPECT_NEAR(piece.node().position().x, eye.x + half.x, kNear);
    EXPECT_NEAR(piece.node().position().y, eye.y - half.y, kNear);
    // Without a lift the finger crosses to the opposite corner, so being stopped at one edge must
    // neither end the drag nor hold the piece there.
    game.moveTo({eye.x - 8 * half.x, eye.y + 2 * half.y, 0});
    EXPECT_NEAR(piece.node().position().x, eye.x - half.x, kNear);
    EXPECT_NEAR(piece.node().position().y, eye.y + half.y, kNear);
    game.release({0, 0, 0});
}

TEST_F(DragDropManagerTest, TheLowestColliderDecidesAndAnUnlistedOneShieldsWhatLiesBelow) {
    SceneObject& back = listed("back", {0, 0, 0});
    SceneObject& front = listed("front", {0.2f, 0, -1});
    game.touchable("cover", {3, 0, -2});
    SceneObject& underCover = listed("under", {3, 0, 0});
    game.start();

    // x 0.1 lies between the centres 0 and 0.2, on both pieces. The front one has z -1 against 0,
    // and the lower z wins.
    game.press({0.1f, 0, 0});
    EXPECT_EQ(manager.Dragged(), &front);
    game.release({0.1f, 0, 0});

    // The cover at z -2 is hit first. As it is not on the manager's list nothing is picked, and
    // the search does not go on to the piece below it.
    game.press({3, 0, 0});
    EXPECT_EQ(manager.Dragged(), nullptr);
    game.moveTo({4, 0, 0});
    EXPECT_EQ(underCover.node().position().x, 3);
    EXPECT_EQ(back.node().position().x, 0);
    game.release({4, 0, 0});
    EXPECT_TRUE(ended.size() == 1) << "a finger-up without a pick raises nothing";
}

TEST_F(DragDropManagerTest, TheOwnerJudgesTheWholeStepAndTheLockKeepsY) {
    RecordingOwner owner;
    manager.setOwner(&owner);
    manager.PreventYChange = true;
    SceneObject& slider = listed("slider", {0, 0, 0});
    game.start();

    game.press({0, 0, 0});
    owner.allow = false;
    // A refused step leaves the piece where it was and raises no drag event.
    game.moveTo({1, 1, 0});
    EXPECT_EQ(slider.node().position().x, 0);
    EXPECT_TRUE(dragged.empty());

    owner.allow = true;
    // The refused movement is not made up for later: the finger goes from (1, 1) to (2, 3), so
    // this step is (1, 2) and the slider ends at x 1, not 2.
    game.moveTo({2, 3, 0});
    EXPECT_NEAR(slider.node().position().x, 1, kNear);
    EXPECT_EQ(slider.node().position().y, 0);
    ASSERT_EQ(owner.asked.size(), 2u);
    EXPECT_NEAR(owner.asked[1].x, 1, kNear);
    EXPECT_NEAR(owner.asked[1].y, 2, kNear) << "the owner sees the diagonal before the lock";
}

TEST_F(DragDropManagerTest, ADestroyedOwnerAllowsEveryStep) {
    struct OwnerComponent : Behaviour, IOwner {
        std::string_view typeName() const override { return "OwnerComponent"; }
        // Refuses every step, so the piece could not move if this owner were still asked.
        bool CanBeDragged(SceneObject*, Vec2) override { return false; }
    };
    SceneObject& controller = game.create("controller");
    manager.setOwner(&controller.addComponent<OwnerComponent>());
    SceneObject& piece = listed("piece", {0, 0, 0});
    game.start();
    game.engine.destroy(controller);
    // A frame runs between the destruction and the press, so the drag begins with the owner
    // already gone.
    game.frame();

    game.press({0, 0, 0});
    game.moveTo({1, 0, 0});
    EXPECT_EQ(manager.owner(), nullptr);
    EXPECT_NEAR(piece.node().position().x, 1, kNear);
}

// Where a second finger goes down while the first drags the bulb (at x 0, brought to x 1).
struct SecondFingerCase {
    const char* name;
    Vec3 at;
};

class SecondFingerTest : public DragDropManagerTest,
                         public ::testing::WithParamInterface<SecondFingerCase> {};

// The first finger owns its drag: a second one neither takes the piece, nor moves it, nor ends
// it, wherever it goes down; the first finger's lift drops the piece once.
TEST_P(SecondFingerTest, NeitherTakesNorMovesNorEndsTheDrag) {
    SceneObject& bulb = listed("bulb", {0, 0, 0});
    SceneObject& wire = listed("wire", {-4, 3, 0});
    game.start();

    // The last argument is the finger: 0 drags the bulb throughout, 1 is the intruder.
    game.press({0, 0, 0}, 0);
    game.moveTo({1, 0, 0}, 0);
    const Vec3 second = GetParam().at;
    game.press(second, 1);
    // Moving down by 2 would give away a wrong grab, as the bulb would leave y 0 or the wire y 3.
    game.moveTo(second + Vec3{0, -2, 0}, 1);
    EXPECT_EQ(manager.Dragged(), &bulb);
    game.release(second + Vec3{0, -2, 0}, 1);
    EXPECT_TRUE(ended.empty()) << "the second finger's lift ends nothing";
    // The first finger goes on after the other has lifted, which proves that its drag survived.
    game.moveTo({2, 0, 0}, 0);
    game.release({2, 0, 0}, 0);

    EXPECT_NEAR(bulb.node().position().x, 2, kNear);
    EXPECT_NEAR(bulb.node().position().y, 0, kNear);
    EXPECT_NEAR(wire.node().position().y, 3, kNear);
    EXPECT_EQ(ended, std::vector<SceneObject*>{&bulb});
    EXPECT_EQ(manager.Dragged(), nullptr);
}

// The bulb has been brought to x 1 by then, so a press at x 1.2 lands on the piece being dragged.
INSTANTIATE_TEST_SUITE_P(Places, SecondFingerTest,
                         ::testing::Values(SecondFingerCase{"EmptySpace", {-4, -3, 0}},
                                           SecondFingerCase{"AnotherPiece", {-4, 3, 0}},
                                           SecondFingerCase{"TheSamePiece", {1.2f, 0, 0}}),
                         testing::CaseName());

TEST_F(DragDropManagerTest, AfterTheDropAnotherFingerCanTakeAPiece) {
    listed("bulb", {0, 0, 0});
    SceneObject& wire = listed("wire", {-4, 3, 0});
    game.start();
    game.press({0, 0, 0}, 0);
    game.release({0, 0, 0}, 0);
    // Two steps with finger 1, taking the wire from y 3 to y 1.
    game.drag({-4, 3, 0}, {-4, 1, 0}, 2, 1);
    EXPECT_NEAR(wire.node().position().y, 1, kNear);
}

TEST_F(DragDropManagerTest, ATapEndsOnceWithoutAStep) {
    listed("switch", {0, 0, 0});
    game.start();
    // No movement lies between press and release, so the drop is reported without any drag step
    // before it.
    game.press({0, 0, 0});
    game.release({0, 0, 0});
    EXPECT_TRUE(dragged.empty());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(DragDropManagerTest, SetObjectsReplacesTaggedObjectsAndReportsPiecesWithoutCollider) {
    SceneObject& tagged = game.touchable("knob", {-3, 0, 0});
    tagged.setTag("slider");
    manager.objectsTags = {"", "slider"};
    SceneObject& wire = game.touchable("wire", {3, 0, 0});
    SceneObject& bare = game.create("resistor", {0, 2, 0});
    game.start();
    // Nothing was added by hand: the start of the scene collected the tagged object, and the
    // untagged wire stayed out.
    ASSERT_EQ(manager.objects().size(), 1u);
    EXPECT_EQ(manager.objects()[0].get(), &tagged);

    // The new list takes the place of the old one, hence two entries afterwards and not three. The
    // piece without a collider is reported but still listed.
    manager.SetObjects({&wire, &bare});
    EXPECT_TRUE(GameScene::logged("component resistor has no 2D collider and cannot be dragged"));
    ASSERT_EQ(manager.objects().size(), 2u);

    game.press({-3, 0, 0});
    EXPECT_EQ(manager.Dragged(), nullptr) << "the tagged object left with the replaced list";
    game.release({-3, 0, 0});
    game.press({0, 2, 0});
    EXPECT_EQ(manager.Dragged(), nullptr);
}

TEST_F(DragDropManagerTest, WithoutACameraHelperNothingMovesAndOneLineSaysWhy) {
    SceneObject& piece = listed("battery", {0, 0, 0});
    game.start();
    // The helper is switched off and the static pointer cleared too, so neither way leads to a
    // usable helper.
    game.engine.scene()->find("Main Camera")->getComponent<CameraHelper>()->setEnabled(false);
    CameraHelper::Instance = nullptr;

    game.press({0, 0, 0});
    game.moveTo({1, 0, 0});
    // A second step meets the same obstacle, yet the log must hold a single line.
    game.moveTo({2, 0, 0});

    EXPECT_EQ(piece.node().position().x, 0);
    EXPECT_EQ(GameScene::loggedCount(
                  "DragDropManager: the scene has no CameraHelper, pieces cannot be dragged"),
              1);
}

TEST_F(DragDropManagerTest, AnInactiveManagerIgnoresTouches) {
    SceneObject& piece = listed("battery", {0, 0, 0});
    game.start();
    manager.object().setActive(false);
    game.drag({0, 0, 0}, {2, 0, 0});
    EXPECT_EQ(piece.node().position().x, 0);
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace tam
