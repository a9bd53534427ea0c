/*
 * Searches an object tree by the start of names and tags, reads and sets the activity of children,
 * and tries the helpers for alpha, rotators, visibility and explosions. The tree tests share one
 * fixture and query it without starting the scene. The other tests build their own scene and start
 * it before calling the helpers.
 */
#include "game/common/GameObjectExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Sprite.h"
#include "engine/physics/Body2D.h"
#include "game/GameScene.h"
#include "game/common/Rotator.h"

namespace tam {
namespace {

using testing::GameScene;

// Keeps the order of the nodes, so that comparing the result also checks the order of the search.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) {
        out.push_back(n->object().name());
    }
    return out;
}

// board ─┬─ wire ── wire_inner
//        ├─ box (inactive) ── wire_hidden
//        └─ wire2
class TreeTest : public ::testing::Test {
  protected:
    // Creation order sets the order of siblings: wire and box here, wire2 in the body. The
    // expected search results rest on it, so a new child should be added with care.
    TreeTest()
        : board(game.create("board")),
          wire(game.create("wire", {}, &board)),
          box(game.create("box", {}, &board)),
          hidden(game.create("wire_hidden", {}, &box)) {
        game.create("wire_inner", {}, &wire).setTag("loop_volt_desc");
        game.create("wire2", {}, &board).setTag("loop");
        box.setActive(false);
        wire.setTag("loop_volt");
    }
    GameScene game;
    SceneObject& board;
    SceneObject& wire;
    SceneObject& box;
    SceneObject& hidden;
};

TEST_F(TreeTest, PrefixSearchIsPreOrderAndFindsInactiveObjects) {
    EXPECT_EQ(names(GameObjectExtensions::GetChildrenByNameStart(board.node(), "wire")),
              (std::vector<std::string>{"wire", "wire_inner", "wire_hidden", "wire2"}));
    // The empty start fits any name, so this counts the five objects below board.
    EXPECT_EQ(GameObjectExtensions::GetChildrenByNameStart(board.node(), "").size(), 5u);
    EXPECT_TRUE(GameObjectExtensions::GetChildrenByNameStart(board.node(), "board").empty())
        << "never the start";
    EXPECT_TRUE(GameObjectExtensions::GetChildrenByNameStart(hidden.node(), "").empty());
    EXPECT_EQ(GameObjectExtensions::GetChildByName(hidden.node(), "wire"), nullptr);
}

TEST_F(TreeTest, AShortNameFindsTheFirstLongerOne) {
    // "wire" is too short to match "wire_". Both wire_inner and wire_hidden would fit, and
    // wire_inner comes first because the branch of wire is walked before that of box.
    EXPECT_EQ(GameObjectExtensions::GetChildByName(board.node(), "wire_")->object().name(),
              "wire_inner");
}

TEST_F(TreeTest, TagSearchTakesLongerTags) {
    const std::vector<SceneObject*> tagged =
        GameObjectExtensions::GetChildrenObjectsByTag(board.node(), "loop");
    // "loop" also takes "loop_volt" and "loop_volt_desc", since tags are compared by their start
    // like names.
    EXPECT_EQ(names(GameObjectExtensions::GetChildrenByTag(board.node(), "loop")),
              (std::vector<std::string>{"wire", "wire_inner", "wire2"}));
    ASSERT_EQ(tagged.size(), 3u);
    EXPECT_EQ(tagged[0], &wire);
}

TEST_F(TreeTest, ChildActivityByName) {
    // wire_hidden was never switched off itself; its inactive parent box makes it count as
    // inactive. Switching on box below is therefore enough to turn the answer round.
    EXPECT_FALSE(GameObjectExtensions::IsChildActive(board.node(), "wire_hidden"));
    EXPECT_TRUE(GameObjectExtensions::IsChildActive(board.node(), "wire2"));
    EXPECT_FALSE(GameObjectExtensions::IsChildActive(board.node(), "lamp"));
    GameObjectExtensions::SetChildActivity(board.node(), "box", true);
    EXPECT_TRUE(GameObjectExtensions::IsChildActive(board.node(), "wire_hidden"));
    // There is no child "lamp", and the call has to return quietly.
    GameObjectExtensions::SetChildActivity(board.node(), "lamp", false);
}

TEST(GameObjectExtensions, SpritesAlphaRotatorsAndVisibility) {
    GameScene game;
    SceneObject& lamp = game.create("lamp", {1, 1, 0});
    Sprite& glow = lamp.addComponent<Sprite>();
    glow.color = {0.2f, 0.4f, 0.6f, 1};
    Rotator& rotator = lamp.addComponent<Rotator>();
    lamp.node().localRotation = {0, 0, 70};
    SceneObject& far = game.create("far", {50, 0, 0});
    Sprite& farSprite = far.addComponent<Sprite>();
    game.start();

    GameObjectExtensions::SetAlpha(glow, 0.25f);
    EXPECT_EQ(glow.color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));

    GameObjectExtensions::ResetRotator(lamp.node());
    EXPECT_FALSE(rotator.enabled());
    EXPECT_EQ(lamp.node().localRotation, Vec3(0, 0, 0));
    far.node().localRotation = {0, 0, 30};
    GameObjectExtensions::ResetRotator(far.node());
    EXPECT_EQ(far.node().localRotation.z, 30) << "no rotator, nothing happens";

    EXPECT_TRUE(GameObjectExtensions::IsVisibleFrom(glow, *Camera::main()));
    EXPECT_FALSE(GameObjectExtensions::IsVisibleFrom(farSprite, *Camera::main()));
}

TEST(GameObjectExtensions, ExplosionPushesAwayWeakerWithDistance) {
    GameScene game;
    Body2D& body = game.create("crate", {3, 4, 0}).addComponent<Body2D>();
    game.start();

    // The body is 5 away from the centre, half the radius of 10, so half the force is left: 5
    // along the direction (0.6, 0.8) gives (3, 4).
    GameObjectExtensions::AddExplosionForce(body, 10, {0, 0, 0}, 10);
    EXPECT_TRUE(GameScene::logged("AddExplosionForce (3.0, 4.0, 0.0)"));
    body.step(1, {0, 0});
    EXPECT_NEAR(body.velocity.x, 3, 1e-5);
    EXPECT_NEAR(body.velocity.y, 4, 1e-5);

    // Each case starts from rest, or the velocity of the step before would be added to the result.
    body.velocity = {};
    // The centre is read from the node rather than written as (3, 4), so the distance is zero
    // wherever the body stands after the first step. The expected lift of 6 equals 10 * (1 - 2 /
    // 5).
    GameObjectExtensions::AddExplosionForce(body, 10, body.node().position(), 5, 2);
    body.step(1, {0, 0});
    EXPECT_EQ(body.velocity.x, 0) << "a body at the centre gets no sideways push";
    EXPECT_NEAR(body.velocity.y, 6, 1e-5) << "only the lift";

    body.velocity = {};
    GameObjectExtensions::AddExplosionForce(body, 10, {0, 0, 0}, 0, 2);
    body.step(1, {0, 0});
    EXPECT_EQ(body.velocity, Vec2(0, 0))
        << "a radius of 0 reaches nothing, and never divides by it";
}

}  // namespace
}  // namespace tam
