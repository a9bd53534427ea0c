/*
 * Checks the conversion between local and world transforms in a tree of nodes. Tests set local
 * position, rotation and scale on parents and children, read the world values, and write world
 * values back to see the local ones they produce. The expected numbers follow from scaling a point
 * first, then turning it, then moving it, one parent after another. Rotations are in degrees and
 * the cases turn about z only.
 */
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"

namespace tam::test {
namespace {

// Turning by 90 or 180 degrees in float leaves tiny remainders where the exact result is 0, so the
// values cannot be compared for equality.
constexpr float kTolerance = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

struct TransformCase {
    const char* name;
    Vec3 parentPosition;
    float parentAngle;
    Vec3 parentScale;
    Vec3 childLocal;
    float childAngle;
    Vec3 expectedWorld;
};

TEST(NodeTransform, ChildFollowsAMovedTurnedScaledParent) {
    // In "all three" the child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved
    // to (2, 3, 0). Any other order of steps gives a different point.
    const TransformCase cases[] = {
        {"moved", {2, 1, -3}, 0, {1, 1, 1}, {1, 0, 1}, 0, {3, 1, -2}},
        {"turned a quarter", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 0, {0, 1, 0}},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 2}, 0, {2, 3, 2}},
        {"all three", {2, 1, 0}, 90, {2, 2, 1}, {1, 0, 0}, 30, {2, 3, 0}},
        {"mirrored", {1, 0, 0}, 0, {-1, 1, 1}, {2, 1, 0}, 0, {-1, 1, 0}},
        {"half turn", {0, 0, 0}, 180, {1, 1, 1}, {1, 2, 0}, 0, {-1, -2, 0}},
    };
    for (const auto& c : cases) {
        SceneObject parent("parent");
        parent.node().localPosition = c.parentPosition;
        parent.node().localRotation = {0, 0, c.parentAngle};
        parent.node().localScale = c.parentScale;
        SceneObject& child = parent.createChild("child");
        child.node().localPosition = c.childLocal;
        child.node().localRotation = {0, 0, c.childAngle};

        expectNear(child.node().position(), c.expectedWorld, c.name);
        // Angles simply add up because parent and child turn about the same axis.
        EXPECT_NEAR(child.node().rotation().z, c.parentAngle + c.childAngle, kTolerance) << c.name;
        // The child keeps its default scale, so the parent's scale is what remains.
        expectNear(child.node().lossyScale(), c.parentScale, c.name);
        // Setting the world position back gives the same local position.
        child.node().setPosition(c.expectedWorld);
        expectNear(child.node().localPosition, c.childLocal, c.name);
        expectNear(parent.node().inverseTransformPoint(parent.node().transformPoint(c.childLocal)),
                   c.childLocal, c.name);
    }
}

TEST(NodeTransform, GrandchildCombinesBothParents) {
    SceneObject top("top");
    top.node().localPosition = {10, 0, 0};
    top.node().localRotation = {0, 0, 90};
    SceneObject& middle = top.createChild("middle");
    middle.node().localPosition = {0, -2, 0};
    middle.node().localScale = {2, 2, 2};
    SceneObject& leaf = middle.createChild("leaf");
    leaf.node().localPosition = {1, 0, 0};

    // The quarter turn of top takes (0, -2, 0) to (2, 0, 0), and its position adds 10. For leaf,
    // (1, 0, 0) is doubled, turned to (0, 2, 0) and added to middle's place.
    expectNear(middle.node().position(), {12, 0, 0}, "middle");
    expectNear(leaf.node().position(), {12, 2, 0}, "leaf");
    expectNear(leaf.node().lossyScale(), {2, 2, 2}, "leaf scale");

    leaf.node().setRotation({0, 0, 45});
    // The local angle is the wanted world angle less what the parents contribute: 45 - 90 = -45.
    EXPECT_NEAR(leaf.node().localRotation.z, -45, kTolerance);
}

TEST(NodeTransform, ParentWithZeroScaleGivesFiniteLocalPositions) {
    SceneObject parent("parent");
    parent.node().localScale = {0, 0, 0};
    SceneObject& child = parent.createChild("child");
    // Going from world to local undoes the parent's scale, which is a division by zero here. The
    // test asks for finite numbers, not for particular ones.
    child.node().setPosition({3, 4, 5});
    EXPECT_TRUE(std::isfinite(child.node().localPosition.x));
    EXPECT_TRUE(std::isfinite(child.node().localPosition.y));
    EXPECT_TRUE(std::isfinite(child.node().localPosition.z));
}

}  // namespace
}  // namespace tam::test
