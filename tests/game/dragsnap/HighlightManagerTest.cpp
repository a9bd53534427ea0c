/*
 * Checks how HighlightManager pairs pieces with slots by the beginnings of their names, and how a
 * released piece then snaps into a slot or glides home. Board builds the scene with both managers,
 * and its two lists record the snap and drag events. The tests create pieces and slots, start the
 * scene, pair them and only then drag. Some drags are real touches that pass through
 * DragDropManager, while others call the two handlers directly to place a piece exactly. A release
 * with no step before it counts as a tap, so the handlers depend on the order of calls.
 */
#include "game/dragsnap/HighlightManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Sprite.h"
#include "game/GameScene.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/Puzzle.h"
#include "game/effects/AlphaChanger.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::GameScene;

// The board of a level: the infrastructure object with both managers, pieces below "pieces"
// and slots below "slots", each slot with its marker child.
class Board {
  public:
    // Members are initialised in the order of their declaration, so game must stay declared first:
    // every reference after it points into that scene.
    Board()
        : infrastructure(game.create("4 - Infrastructure")),
          drag(infrastructure.addComponent<DragDropManager>()),
          slots(infrastructure.addComponent<HighlightManager>()),
          pieces_(game.create("pieces", {}, &infrastructure)),
          slotParent_(game.create("slots", {}, &infrastructure)) {
        slots.highlightChild = "marker";
        slots.hideHightlight = false;
        slots.initScale = 0.5f;
        // Links the managers, so that touches handled by drag reach the snapping code.
        slots.SetDragDropManager(drag);
        subscriptions_.push_back(slots.OnObjectSnapped.subscribe(
            [this](HighlightManager&, const EventArgs<DragDropInfo>& e) {
                snapped.push_back(e.Value);
            }));
        subscriptions_.push_back(slots.OnObjectDragging.subscribe(
            [this](HighlightManager&, const EventArgs<DragDropInfo>& e) {
                dragging.push_back(e.Value);
            }));
    }

    // Makes an object that can be touched, is listed for dragging and carries the Puzzle script
    // that snapping works with.
    Puzzle& piece(std::string name, Vec3 position) {
        SceneObject& object = game.touchable(std::move(name), position, &pieces_);
        drag.AddDragable(object);
        return object.addComponent<Puzzle>();
    }
    // Without the marker child the slot still has its Highlight script, which lets a test pair it
    // and then see that nothing can snap into it.
    Highlight& slot(std::string name, Vec3 position, bool withMarker = true) {
        SceneObject& object = game.create(std::move(name), position, &slotParent_);
        if (withMarker) {
            game.create("marker", position, &object).addComponent<Sprite>();
        }
        return object.addComponent<Highlight>();
    }
    // The child is dereferenced without a check, so call this only for a slot that was made with
    // its marker.
    static SceneObject& marker(Highlight& slot) { return slot.node().find("marker")->object(); }
    static Vec3 at(const Component& c) { return c.node().position(); }

    GameScene game;
    SceneObject& infrastructure;
    DragDropManager& drag;
    HighlightManager& slots;
    std::vector<DragDropInfo> snapped;
    std::vector<DragDropInfo> dragging;

  private:
    SceneObject& pieces_;
    SceneObject& slotParent_;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

// Inheriting from Board gives the tests its members by name, and GoogleTest builds a new fixture,
// and so a new board, for each test.
class PairingTest : public ::testing::Test, public Board {};

TEST_F(PairingTest, PiecesPairWithTheSlotsOfTheirPrefixInTreeOrder) {
    Puzzle& bulb = piece("bulb", {-3, 0, 0});
    // Created before bulb_c1, so the expected order c2, c1 shows that the list follows the tree
    // and not the alphabet.
    Highlight& second = slot("bulb_c2", {2, 2, 0});
    Highlight& first = slot("bulb_c1", {2, 0, 0});
    first.object().addComponent<AlphaChanger>();
    slots.hideHightlight = true;
    slots.puzzleParentTransformName = "pieces";
    slots.hightlightParentTransformName = "slots";
    game.start();

    // Both arguments are beginnings of names: "bulb_c" finds bulb_c1 as well as bulb_c2.
    slots.AddPuzzleToHighlight("bulb", "bulb_c");

    EXPECT_EQ(slots.HighlightsOf(bulb.object()), (std::vector<Highlight*>{&second, &first}));
    // Pairing alone brings the piece to its resting size, the initScale of 0.5.
    EXPECT_EQ(bulb.node().localScale, Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(marker(first).activeSelf());
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_FALSE(first.object().getComponent<AlphaChanger>()->enabled());
}

TEST_F(PairingTest, APrefixTakesLongerNamesButNeverASlot) {
    Puzzle& wire = piece("wire", {-3, 0, 0});
    Puzzle& wire2 = piece("wire2", {-3, 2, 0});
    Highlight& ownSlot = slot("wire_c", {2, 0, 0});
    Highlight& secondSlot = slot("wire2_c", {2, 2, 0});
    game.start();

    // "wire" is also the beginning of "wire2", so this call gives wire_c to both pieces. The next
    // call adds wire2_c to wire2 alone.
    slots.AddPuzzleToHighlight("wire", "wire_c");
    slots.AddPuzzleToHighlight("wire2", "wire2_c");

    EXPECT_EQ(slots.HighlightsOf(wire.object()), std::vector<Highlight*>{&ownSlot});
    EXPECT_EQ(slots.HighlightsOf(wire2.object()), (std::vector<Highlight*>{&ownSlot, &secondSlot}));
    EXPECT_TRUE(slots.HighlightsOf(ownSlot.object()).empty())
        << "searched from the manager, the slot matched 'wire'";
}

TEST_F(PairingTest, ASlotFoundTwiceIsListedTwice) {
    Puzzle& battery = piece("battery", {-3, 0, 0});
    Highlight& c = slot("battery_c", {2, 0, 0});
    game.start();
    slots.AddPuzzleToHighlight("battery", "battery_c");
    // Pairing adds to the list without looking for an entry that is already there.
    slots.AddPuzzleToHighlight("battery", "battery_c");
    EXPECT_EQ(slots.HighlightsOf(battery.object()), (std::vector<Highlight*>{&c, &c}));
}

TEST_F(PairingTest, MissingPartsAreReportedAndTheRestIsPaired) {
    // Has the right name but no Puzzle script, just as led_c below has no Highlight script.
    SceneObject& scriptless = game.touchable("led", {-3, 0, 0}, &infrastructure);
    game.create("led_c", {2, 0, 0}, &infrastructure);
    Puzzle& buzzer = piece("buzzer", {-3, 2, 0});
    game.start();

    slots.AddPuzzleToHighlight("led", "led_c");
    slots.AddPuzzleToHighlight("buzzer", "buzzer_c");
    // The slot exists but no piece is called lamp, which is reported with two error lines.
    slots.AddPuzzleToHighlight("lamp", "led_c");

    EXPECT_TRUE(GameScene::loggedError("Puzzle script not assigned to led"));
    EXPECT_TRUE(GameScene::loggedError("Highlight script not assigned to led_c"));
    EXPECT_EQ(scriptless.node().localScale.x, 0.5f) << "still scaled";
    EXPECT_TRUE(GameScene::loggedError(
        "AddPuzzleToHighlight highlight not found highlightNameBegin = buzzer_c"));
    EXPECT_TRUE(
        GameScene::loggedError("AddPuzzleToHighlight puzzle not found puzzleNameBegin = lamp"));
    EXPECT_TRUE(
        GameScene::loggedError("AddPuzzleToHighlight !puzzles.Any() puzzleNameBegin = lamp"));
    EXPECT_TRUE(slots.HighlightsOf(buzzer.object()).empty());
}

TEST_F(PairingTest, AParentNameThatIsNotInTheSceneFallsBackToTheManagerWithOneLine) {
    Puzzle& bulb = piece("bulb", {-3, 0, 0});
    Highlight& c = slot("bulb_c", {2, 0, 0});
    // No object has this name, so both pairing calls have to search below the manager, and only
    // one of them may log it.
    slots.puzzleParentTransformName = "board";
    game.start();
    slots.AddPuzzleToHighlight("bulb", "bulb_c");
    slots.AddPuzzleToHighlight("bulb", "bulb_c");
    EXPECT_EQ(
        GameScene::loggedCount(
            "HighlightManager: no active object named board, searching below 4 - Infrastructure"),
        1);
    // The slot was paired twice, so only the first entry is looked at here.
    EXPECT_EQ(slots.HighlightsOf(bulb.object()).front(), &c);
}

// ---- Snapping ----

class SnappingTest : public ::testing::Test, public Board {
  protected:
    // Turns "bulb" into the slot prefix "bulb_c". The pieces and slots must already exist, as
    // pairing searches the tree at the moment of the call.
    void pairAll(std::string_view name) {
        slots.AddPuzzleToHighlight(name, std::string(name) + "_c");
    }
    // One drag step of `piece` to `position`, as the drag manager would report it.
    void stepTo(Puzzle& piece, Vec2 position) {
        // Keeps the present depth, which is -10 once a first step has lifted the piece.
        const float z = piece.node().position().z;
        piece.node().setPosition({position.x, position.y, z});
        slots.HandleObjectDragged(piece.object());
    }
    // The step comes first because it decides which slot is lit; the drop then acts on that.
    void releaseAt(Puzzle& piece, Vec2 position) {
        stepTo(piece, position);
        slots.HandleObjectDraggEnded(piece.object());
    }
};

TEST_F(SnappingTest, ADropInReachSnapsIntoTheSlotWithItsEvents) {
    Puzzle& battery = piece("battery", {-3, 0, 2});
    Highlight& c = slot("battery_c", {2, 1, 0});
    c.object().addComponent<AlphaChanger>();
    game.start();
    pairAll("battery");

    // The drop point is about 0.36 from the slot at (2, 1), inside the radius of 1. The four steps
    // give the four drag events expected below.
    game.drag({-3, 0, 0}, {1.7f, 0.8f, 0}, 4);

    EXPECT_EQ(battery.SnappedTo.get(), &c);
    EXPECT_EQ(c.SnappedPuzzle.get(), &battery);
    EXPECT_NEAR(at(battery).x, 2, 1e-5);
    EXPECT_NEAR(at(battery).y, 1, 1e-5);
    EXPECT_EQ(at(battery).z, 2) << "back at its resting depth";
    EXPECT_EQ(battery.node().localScale, Vec3(1, 1, 1));
    EXPECT_FALSE(marker(c).activeSelf());
    EXPECT_TRUE(c.object().getComponent<AlphaChanger>()->enabled());
    EXPECT_EQ(dragging.size(), 4u);
    ASSERT_EQ(snapped.size(), 1u);
    EXPECT_EQ(snapped[0].puzzle, &battery);
    EXPECT_EQ(snapped[0].highlight, &c);
    EXPECT_TRUE(GameScene::logged("OnObjectDraggEnded start "));
}

TEST_F(SnappingTest, ADropOutOfReachGlidesHomeAtRestingSize) {
    Puzzle& bulb = piece("bulb", {-3, 0, 0});
    slot("bulb_c", {2, 0, 0});
    game.start();
    pairAll("bulb");

    // 1.5 away from the slot, and the release at x 0.9 is still 1.1 away, so neither lights it.
    // The step does lift the piece to z -10 and to full size.
    stepTo(bulb, {0.5f, 0});
    EXPECT_EQ(bulb.node().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(at(bulb).z, -10);
    releaseAt(bulb, {0.9f, 0});
    EXPECT_EQ(bulb.node().localScale.x, 0.5f);
    EXPECT_FALSE(bulb.SnappedTo);
    EXPECT_TRUE(snapped.empty());
    EXPECT_EQ(dragging.size(), 2u) << "every handled step is reported, lit or not";

    game.frame(9);
    EXPECT_LT(at(bulb).x, 0.9f) << "on its way";
    EXPECT_GT(at(bulb).x, -3) << "not there at once";
    // Nineteen frames in all after the release; the position must then equal home exactly, not
    // just come close.
    game.frame(10);
    EXPECT_EQ(at(bulb), Vec3(-3, 0, 0)) << "home in about a third of a second";
}

// Wherever the child lets a piece go out of every slot's reach, beyond the screen's edge or
// under the toolbar included, it ends at home, whole and at rest.
TEST_F(SnappingTest, WhereverAPieceIsLetGoOutOfReachItEndsAtHome) {
    // Even the nearest of these, (2.5, 0), is 2.5 from the slot and so well outside the radius of
    // 1.
    const Vec2 drops[] = {{9, 1}, {-8, -1}, {2, 7}, {0, -6}, {8, 6}, {-5, 4.5f}, {2.5f, 0}};
    Puzzle& bulb = piece("bulb", {-3, 1, 0});
    slot("bulb_c", {0, 0, 0});
    game.start();
    pairAll("bulb");

    // The same piece is used throughout, so a leftover of one drop would show in the next.
    for (const Vec2 drop : drops) {
        SCOPED_TRACE(::testing::Message() << "dropped at " << drop.x << ", " << drop.y);
        releaseAt(bulb, drop);
        game.frame(20);
        EXPECT_EQ(at(bulb), Vec3(-3, 1, 0));
        EXPECT_EQ(bulb.node().localScale.x, 0.5f);
    }
}

TEST_F(SnappingTest, APieceCaughtOnItsWayHomeFollowsTheFinger) {
    Puzzle& bulb = piece("bulb", {-3, 0, 0});
    slot("bulb_c", {2, 0, 0});
    game.start();
    pairAll("bulb");
    releaseAt(bulb, {0, -2});
    game.frame(5);

    // The step must stop the glide. Otherwise the following twenty frames would carry the piece
    // off to x -3.
    stepTo(bulb, {-1, -2});
    game.frame(20);
    EXPECT_EQ(at(bulb).x, -1);
    EXPECT_EQ(at(bulb).y, -2);
}

TEST_F(SnappingTest, TheFirstSlotInTheListWinsOverANearerOne) {
    Puzzle& bulb = piece("bulb", {-3, 0, 0});
    Highlight& farther = slot("bulb_c1", {0.8f, 0, 0});
    Highlight& nearer = slot("bulb_c2", {0.1f, 0, 0});
    game.start();
    pairAll("bulb");

    // Both slots are within reach, at 0.8 and 0.1. The order of the list decides, and only the
    // winner's marker is lit.
    stepTo(bulb, {0, 0});
    EXPECT_TRUE(marker(farther).activeSelf());
    EXPECT_FALSE(marker(nearer).activeSelf());
    slots.HandleObjectDraggEnded(bulb.object());
    EXPECT_EQ(bulb.SnappedTo.get(), &farther);
}

TEST_F(SnappingTest, ADistanceOfExactlyTheRadiusDoesNotLight) {
    Puzzle& led = piece("led", {-3, 0, 0});
    Highlight& c = slot("led_c", {1, 0, 0});
    game.start();
    pairAll("led");

    // The distance is exactly 1 and the comparison is strict. At x 0.001 it is 0.999 and the
    // marker lights; at x -0.5 it is 1.5 and the marker goes out.
    stepTo(led, {0, 0});
    EXPECT_FALSE(marker(c).activeSelf());
    stepTo(led, {0.001f, 0});
    EXPECT_TRUE(marker(c).activeSelf());
    stepTo(led, {-0.5f, 0});
    EXPECT_FALSE(marker(c).activeSelf()) << "moving away hides it again";
}

TEST_F(SnappingTest, ANewcomerPushesTheOccupantOutAndUnplugsIt) {
    Puzzle& wire = piece("wire", {-3, 0, 0});
    Puzzle& wire2 = piece("wire2", {-3, 2, 0});
    Highlight& c = slot("wire_c", {2, 0, 0});
    game.start();
    // Pairs wire2 with wire_c too, since its name also begins with "wire", and so the two pieces
    // compete for one slot.
    pairAll("wire");
    releaseAt(wire, {2, 0});
    ASSERT_EQ(wire.SnappedTo.get(), &c);

    // Three links have to change together: the slot's to the newcomer, the newcomer's to the slot,
    // and the old occupant's to nothing.
    releaseAt(wire2, {2.2f, 0.1f});

    EXPECT_EQ(c.SnappedPuzzle.get(), &wire2);
    EXPECT_EQ(wire2.SnappedTo.get(), &c);
    EXPECT_FALSE(wire.SnappedTo) << "a piece out of its slot is not plugged in";
    EXPECT_EQ(wire.node().localScale, Vec3(0.5f, 0.5f, 0.5f)) << "and is at resting size";
    game.frame(20);
    EXPECT_EQ(at(wire), Vec3(-3, 0, 0)) << "back at its place in the tray";

    // Taking up the pushed-out piece later leaves the newcomer's link alone.
    releaseAt(wire, {-4, -3});
    EXPECT_EQ(c.SnappedPuzzle.get(), &wire2);
    EXPECT_EQ(wire2.SnappedTo.get(), &c);
}

// A child's finger resting a moment on a placed piece must not undo the work.
TEST_F(SnappingTest, ATapOnASnappedPieceKeepsItInItsSlotWithoutEvents) {
    Puzzle& bulb = piece("bulb", {-3, 0, -2});
    Highlight& c = slot("bulb_c", {2, 0, 0});
    game.start();
    pairAll("bulb");
    game.drag({-3, 0, 0}, {2, 0, 0});
    ASSERT_EQ(bulb.SnappedTo.get(), &c);
    // The drag that placed the piece raised events of its own, so the lists are emptied before the
    // tap.
    snapped.clear();
    dragging.clear();

    game.press({2, 0, 0});
    game.release({2, 0, 0});
    game.frame(20);

    EXPECT_EQ(bulb.SnappedTo.get(), &c);
    EXPECT_EQ(c.SnappedPuzzle.get(), &bulb);
    EXPECT_EQ(bulb.node().localScale.x, 1);
    EXPECT_NEAR(at(bulb).x, 2, 1e-5);
    EXPECT_EQ(at(bulb).z, -2) << "a tap leaves the depth alone";
    EXPECT_TRUE(snapped.empty());
    EXPECT_TRUE(dragging.empty());
}

// The depth a piece rested at comes back on release, whatever its sign and the number of steps.
struct DepthCase {
    float restingZ;
    // Zero steps make the release a mere tap.
    int steps;
};

// GoogleTest finds this function through the type's namespace and prints a failing case with it
// instead of raw bytes.
void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << "z " << c.restingZ << ", " << c.steps << " steps";
}

class DepthTest : public SnappingTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthTest, ReleaseRestoresTheRestingDepth) {
    const DepthCase depth = GetParam();
    Puzzle& battery = piece("battery", {-3, 0, depth.restingZ});
    slot("battery_c", {3, 3, 0});
    game.start();
    pairAll("battery");

    for (int i = 1; i <= depth.steps; ++i) {
        // The resting depth must be remembered on the first step only. From the second on the
        // piece already lies at -10, and remembering that would leave it there after the release.
        stepTo(battery, {-3 + 0.1f * static_cast<float>(i), 0});
        EXPECT_EQ(at(battery).z, -10);
    }
    slots.HandleObjectDraggEnded(battery.object());
    EXPECT_EQ(at(battery).z, depth.restingZ);

    // No step came in between, so this release must leave the depth as it is.
    slots.HandleObjectDraggEnded(battery.object());
    EXPECT_EQ(at(battery).z, depth.restingZ) << "a tap afterwards keeps it";
}

INSTANTIATE_TEST_SUITE_P(SignsAndSteps, DepthTest,
                         ::testing::Values(DepthCase{-3, 1}, DepthCase{-3, 4}, DepthCase{0, 1},
                                           DepthCase{0, 2}, DepthCase{2.5f, 1}, DepthCase{2.5f, 5},
                                           DepthCase{0, 0}, DepthCase{2.5f, 0}),
                         [](const auto& depth) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a depth such as -3 or 2.5 goes through nameFrom.
                             return "RestingAt" + testing::nameFrom(depth.param.restingZ) + "In" +
                                    std::to_string(depth.param.steps) + "Steps";
                         });

TEST_F(SnappingTest, EachPieceKeepsItsOwnRestingDepthWhenTheFingerSwitchesPieces) {
    Puzzle& bulb = piece("bulb", {-3, 0, 1});
    Puzzle& led = piece("led", {3, 0, 2});
    slot("bulb_c", {0, 4, 0});
    slot("led_c", {0, -4, 0});
    game.start();
    pairAll("bulb");
    pairAll("led");
    stepTo(bulb, {-2, 0});
    // The bulb has not been released yet. A single remembered depth for all pieces would be
    // overwritten here, and one of the two would come back at the wrong z.
    stepTo(led, {2, 0});
    slots.HandleObjectDraggEnded(led.object());
    slots.HandleObjectDraggEnded(bulb.object());
    EXPECT_EQ(at(led).z, 2);
    EXPECT_EQ(at(bulb).z, 1);
}

TEST_F(SnappingTest, APieceWithoutPairingMovesButNeverSnaps) {
    SceneObject& loose = game.touchable("loose", {0, 0, 0}, &infrastructure);
    loose.addComponent<Puzzle>();
    drag.AddDragable(loose);
    slot("loose_c", {1, 0, 0});
    game.start();

    // The piece lands exactly on loose_c, but no pairing was made, so the name alone does not let
    // it snap. The log line shows that the release did reach the manager.
    game.drag({0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(loose.node().position().x, 1, 1e-3);
    EXPECT_TRUE(dragging.empty());
    EXPECT_TRUE(snapped.empty());
    EXPECT_TRUE(GameScene::logged("OnObjectDraggEnded start "));
}

TEST_F(SnappingTest, ASlotWithoutMarkerIsReportedOnceAndNeverTaken) {
    Puzzle& bulb = piece("bulb", {-3, 0, 0});
    piece("bulb2", {-3, 2, 0});
    Highlight& bare = slot("bulb_c", {2, 0, 0}, false);
    game.start();
    pairAll("bulb");

    // Dropped at distance 0, so only the missing marker can keep the piece out of the slot.
    releaseAt(bulb, {2, 0});
    EXPECT_FALSE(bulb.SnappedTo);
    EXPECT_FALSE(bare.SnappedPuzzle);
    EXPECT_EQ(GameScene::loggedCount("HighlightManager: slot bulb_c has no marker child "
                                     "\"marker\", no piece can snap into it"),
              1)
        << "bulb and bulb2 share the slot";
}

}  // namespace
}  // namespace tam
