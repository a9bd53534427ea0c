/*
 * Asks the physics world which colliders lie at a point or in a circle, and checks which one wins
 * where several overlap. The helpers build named colliders on scene objects, start() makes the
 * scene live, and hitAt() turns the answer into a name to compare. Changes to activity, depth,
 * drawing order or the set of colliders are then made on the live scene, and a later query must
 * show them.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/media/DrawOrder.h"
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace tam::test {
namespace {

class Physics2DQuery : public EngineFixture {
  protected:
    BoxCollider2D& box(const std::string& name, Vec3 position, Vec2 size = {2, 2}) {
        SceneObject& o = scene.create(name);
        o.node().localPosition = position;
        auto& collider = o.addComponent<BoxCollider2D>();
        collider.size = size;
        return collider;
    }
    CircleCollider2D& circle(const std::string& name, Vec3 position, float radius, int layer) {
        SceneObject& o = scene.create(name);
        o.node().localPosition = position;
        o.setLayer(layer);
        auto& collider = o.addComponent<CircleCollider2D>();
        collider.radius = radius;
        return collider;
    }
    std::string hitAt(Vec2 point) {
        Collider2D* hit = engine.physics().overlapPoint(point);
        return hit ? hit->object().name() : "none";
    }
};

TEST_F(Physics2DQuery, PointQueryYieldsTheLowestDepthAmongOverlappingColliders) {
    box("back", {0, 0, 5});
    box("front", {0.5f, 0, -1});
    box("middle", {-0.5f, 0, 0});
    box("apart", {10, 0, -20});
    start();
    EXPECT_EQ(hitAt({0, 0}), "front");
    // Boxes are 2 wide: front covers x from -0.5 to 1.5, back from -1 to 1 and middle from -1.5 to
    // 0.5, so only middle holds -1.2.
    EXPECT_EQ(hitAt({-1.2f, 0}), "middle") << "front does not reach there";
    EXPECT_EQ(hitAt({0, 3}), "none");

    scene.find("front")->setActive(false);
    EXPECT_EQ(hitAt({0, 0}), "middle");
    scene.find("middle")->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(hitAt({0, 0}), "back");
    scene.find("back")->node().localPosition.z = -30;  // depth is read at query time
    // The object back now has the lowest depth of all, but depth only decides between colliders
    // that hold the point, and back does not reach x = 10.
    EXPECT_EQ(hitAt({10, 0}), "apart");
    EXPECT_EQ(hitAt({0.9f, 0}), "back");
}

// A pile of two at equal depth: the finger takes the one drawn on top, by sorting order, then
// the one brought forward last, then the later one in the scene.
TEST_F(Physics2DQuery, OfAPileAtEqualDepthTheOneDrawnOnTopIsHit) {
    const struct {
        const char* name;
        int firstOrder;
        int secondOrder;
        bool bringFirstForward;
        const char* hit;
    } cases[] = {
        {"scene order", 0, 0, false, "second"},
        {"sorting order", 1, 0, false, "first"},
        {"sorting order over scene order", 0, -1, false, "first"},
        {"brought forward", 0, 0, true, "first"},
        {"sorting order over bringing forward", 0, 1, true, "second"},
    };
    // Each pile lies apart from the others.
    auto pileAt = [](std::size_t i) { return Vec3{10.0f * static_cast<float>(i), 0, 0}; };
    // The names first and second repeat in each pile, so pointers are kept; a search by name could
    // not tell the piles apart.
    std::vector<SceneObject*> firsts;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        BoxCollider2D& first = box("first", pileAt(i));
        first.object().addComponent<Sprite>().sortingOrder = cases[i].firstOrder;
        box("second", pileAt(i)).object().addComponent<Sprite>().sortingOrder =
            cases[i].secondOrder;
        firsts.push_back(&first.object());
    }
    start();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].bringFirstForward) {
            DrawOrder::bringForward(*firsts[i]);
        }
        EXPECT_EQ(hitAt(pileAt(i).xy()), cases[i].hit) << cases[i].name;
    }
}

TEST_F(Physics2DQuery, AChildBroughtForwardWithItsParentComesInFrontOfAnEarlierAndLaterPile) {
    SceneObject& pieceA = scene.create("a");
    SceneObject& part = pieceA.createChild("part");
    // The collider sits on the child while the parent is what gets brought forward, so the hit
    // shows that the new order reaches down to children.
    part.addComponent<BoxCollider2D>().size = {2, 2};
    box("b", {0, 0, 0});
    start();
    EXPECT_EQ(hitAt({0, 0}), "b");
    DrawOrder::bringForward(pieceA);
    EXPECT_EQ(hitAt({0, 0}), "part");
    DrawOrder::bringForward(*scene.find("b"));
    EXPECT_EQ(hitAt({0, 0}), "b");
}

TEST_F(Physics2DQuery, ShapesFollowTheirObjectsTransform) {
    BoxCollider2D& bar = box("bar", {0, 0, 0}, {4, 1});
    bar.object().node().localRotation = {0, 0, 90};
    CircleCollider2D& ball = circle("ball", {10, 0, 0}, 0.5f, 0);
    ball.object().node().localScale = {3, 1, 1};
    ball.offset = {1, 0};
    start();
    // Turned by 90 degrees, the 4 × 1 bar covers y from -2 to 2 but x only from -0.5 to 0.5.
    EXPECT_EQ(hitAt({0, 1.9f}), "bar");
    EXPECT_EQ(hitAt({1.9f, 0}), "none");
    // The centre lies at 10 + 1 · 3 = 13 and the radius is 0.5 · 3 = 1.5, so the ball covers x
    // from 11.5 to 14.5.
    EXPECT_EQ(hitAt({12.4f, 0}), "ball") << "offset and radius are scaled";
    EXPECT_EQ(hitAt({9.4f, 0}), "none");
}

TEST_F(Physics2DQuery, CircleOverlapHonoursTheLayerMask) {
    circle("ground", {0, 0, 0}, 1, 0);
    circle("piece", {1.5f, 0, 0}, 0.5f, 3);
    circle("slot", {-1.5f, 0, 0}, 0.5f, 8);
    circle("far", {20, 0, 0}, 0.5f, 3);
    // The lower edge is at 2.4 - 0.5 = 1.9 and the query circle reaches up to 0.5 + 1.5 = 2, so
    // the wall overlaps by only 0.1.
    BoxCollider2D& wall = box("wall", {0, 2.4f, 0}, {4, 1});
    wall.object().setLayer(3);
    start();
    const struct {
        // Bit n lets layer n through: 1u << 3 picks layer 3, and (1u << 8) | 1u picks layers 8 and
        // 0.
        unsigned mask;
        std::vector<std::string> expected;
    } cases[] = {
        {~0u, {"ground", "piece", "slot", "wall"}},
        {1u << 3, {"piece", "wall"}},
        {(1u << 8) | 1u, {"ground", "slot"}},
        {1u << 5, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (Collider2D* hit : engine.physics().overlapCircleAll({0, 0.5f}, 1.5f, c.mask)) {
            found.push_back(hit->object().name());
        }
        // Compared as lists, so the order counts too: hits come in the order the objects were
        // created.
        EXPECT_EQ(found, c.expected) << "mask " << c.mask;
    }
}

TEST_F(Physics2DQuery, CollidersLeaveTheWorldWithTheirObjects) {
    box("doomed", {0, 0, -1});
    box("stays", {0, 0, 0});
    start();
    engine.destroy(*scene.find("doomed"));
    frames();
    EXPECT_EQ(hitAt({0, 0}), "stays");
    engine.destroy(*scene.find("stays")->getComponent<BoxCollider2D>());
    frames();
    EXPECT_EQ(hitAt({0, 0}), "none");

    box("late", {0, 0, 0});
    EXPECT_EQ(hitAt({0, 0}), "late") << "a collider added to a live scene joins at once";
    // The new scene replaces the one the fixture's scene refers to, so from here on only the
    // engine is asked.
    engine.setScene(std::make_unique<Scene>("Empty", 1));
    EXPECT_EQ(hitAt({0, 0}), "none");
}

TEST_F(Physics2DQuery, ColliderOfAnInactiveObjectJoinsWhenActivated) {
    box("hidden", {0, 0, 0}).object().setActive(false);
    start();
    EXPECT_EQ(hitAt({0, 0}), "none");
    scene.findPath("/hidden")->setActive(true);
    EXPECT_EQ(hitAt({0, 0}), "hidden");
}

}  // namespace
}  // namespace tam::test
