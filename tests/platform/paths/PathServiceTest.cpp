/*
 * Checks how PathService moves objects along waypoint paths: where a marker joins, how it travels,
 * and what happens at the ends. The fixture builds a small scene with known paths, and each test
 * calls follow() and then steps frames of 0.1 s, so expected positions can be worked out by hand
 * as speed times frames times 0.1. The handle that follow() returns is used to read or turn the
 * direction while the marker runs. The table of motion cases covers the follow types on the open
 * line.
 */
#include "platform/paths/PathService.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/session/Engine.h"
#include "support/CaseName.h"
#include "support/LoggedLines.h"

namespace tam {
namespace {

// A scene with one path service, a straight open path "line" from (0,0) to (10,0) and a
// closed square "ring" of side 2; frames are stepped with a fixed dt.
class PathServiceTest : public ::testing::Test {
  protected:
    // The raw pointers are taken before the scene is handed to the engine, which owns it from then
    // on. They stay valid because the scene object itself does not move.
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
        auto owned = std::make_unique<Scene>("Paths", 1);
        scene = owned.get();
        SceneObject& root = scene->create("paths");
        service = &root.addComponent<PathService>();
        makePath(root, "line", {{0, 0}, {10, 0}}, false);
        makePath(root, "ring", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true);
        marker = &root.createChild("marker");
        engine.setScene(std::move(owned));
    }
    void TearDown() override { Log::setStderr(true); }

    // Waypoints are children named wp0, wp1 and so on, created in the order of travel. A closed
    // path does not repeat its first point; the Closed flag supplies the last segment.
    static void makePath(SceneObject& parent, const char* name, std::vector<Vec2> points,
                         bool closed) {
        SceneObject& path = parent.createChild(name);
        path.addComponent<WaypointPath>().Closed = closed;
        for (std::size_t i = 0; i < points.size(); ++i) {
            path.createChild("wp" + std::to_string(i)).node().setPosition(Vec3(points[i]));
        }
    }

    void frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) {
            engine.frame(dt);
        }
    }

    Vec2 at() const { return marker->node().position().xy(); }

    Engine engine;
    Scene* scene = nullptr;
    PathService* service = nullptr;
    SceneObject* marker = nullptr;
};

// Allows for the rounding that builds up when many float steps are added.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// No frame is stepped: follow() itself puts the marker on the path. From (3, 1.5) the nearest
// point of the line is straight below, at (3, 0), and z stays at -2.
TEST_F(PathServiceTest, MarkerStartsAtNearestPointOfThePathAndKeepsItsDepth) {
    marker->node().setPosition({3, 1.5f, -2});
    service->follow(*marker, "line", 1, FollowType::Loop, FollowDirection::Forward);
    expectNear(at(), {3, 0});
    EXPECT_FLOAT_EQ(marker->node().position().z, -2);
}

// One row of the motion table, always on the ten-unit line and at speed 2.
struct MotionCase {
    const char* name;
    FollowType type;
    FollowDirection direction;
    float startX;
    float travel;  // world units moved in total
    float expectedX;
    FollowDirection expectedDirection;
};

class PathMotionTest : public PathServiceTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(PathMotionTest, MovesBySpeedTimesGameTime) {
    const MotionCase& c = GetParam();
    marker->node().setPosition({c.startX, 0, 0});
    auto handle = service->follow(*marker, "line", 2, c.type, c.direction);
    // A frame covers 2 * 0.1 = 0.2 units, so a travel of 4 takes 20 frames and one of 3 takes 15.
    // The added 0.5 rounds to the nearest whole number, since the cast alone would cut off a
    // result just below it.
    frames(static_cast<int>(c.travel * 10 / 2 + 0.5f));  // 0.1 s frames at speed 2
    EXPECT_NEAR(at().x, c.expectedX, 1e-3f) << c.name;
    EXPECT_EQ(handle->direction(), c.expectedDirection) << c.name;
}

// Loop on an open path jumps to the other end: 8 + 4 = 12 becomes 2, and 1 - 3 = -2 becomes 8.
// Once stops at the end and keeps its direction. PingPong spends the rest of its travel going
// back: from 8 it takes 2 units to reach 10 and 2 more to return to 8, now Backward.
INSTANTIATE_TEST_SUITE_P(
    Types, PathMotionTest,
    ::testing::Values(MotionCase{"loop forward wraps", FollowType::Loop, FollowDirection::Forward,
                                 8, 4, 2, FollowDirection::Forward},
                      MotionCase{"loop backward wraps", FollowType::Loop, FollowDirection::Backward,
                                 1, 3, 8, FollowDirection::Backward},
                      MotionCase{"once stops at end", FollowType::Once, FollowDirection::Forward, 8,
                                 4, 10, FollowDirection::Forward},
                      MotionCase{"once backward stops at start", FollowType::Once,
                                 FollowDirection::Backward, 2, 4, 0, FollowDirection::Backward},
                      MotionCase{"ping-pong turns at end", FollowType::PingPong,
                                 FollowDirection::Forward, 8, 4, 8, FollowDirection::Backward},
                      MotionCase{"ping-pong turns at start", FollowType::PingPong,
                                 FollowDirection::Backward, 1, 3, 2, FollowDirection::Forward}),
    testing::CaseName());

TEST_F(PathServiceTest, ClosedPathRunsOnFromLastWaypointToFirst) {
    marker->node().setPosition({0, 1.9f, 0});
    service->follow(*marker, "ring", 4.6f, FollowType::Loop, FollowDirection::Forward);
    expectNear(at(), {0, 1.9f});  // on the closing segment (0,2)→(0,0)
    // Each frame moves 0.46, so the corner is met inside the fifth: 1.84 is covered by then, 0.06
    // finishes the segment and the other 0.40 must carry on along the base.
    frames(5);                    // 1.9 units down the closing segment, then 0.4 along the base
    expectNear(at(), {0.4f, 0});
}

// Ten frames take the marker from 5 to 6, and twenty more the other way bring it to 4. Turning
// keeps the place reached and does not join the path afresh.
TEST_F(PathServiceTest, DirectionCanBeReversedWhileRunning) {
    marker->node().setPosition({5, 0, 0});
    auto handle = service->follow(*marker, "line", 1, FollowType::Loop, FollowDirection::Forward);
    frames(10);
    handle->setDirection(FollowDirection::Backward);
    frames(20);
    expectNear(at(), {4, 0});
}

TEST_F(PathServiceTest, InactiveMarkerStandsStillAndNewFollowReplacesTheOld) {
    auto first = service->follow(*marker, "line", 1, FollowType::Loop, FollowDirection::Forward);
    // The ten frames spent inactive must not be made up later, or the final position would be off.
    marker->setActive(false);
    frames(10);
    expectNear(at(), {0, 0});
    marker->setActive(true);
    // Going backward from 0 for one unit wraps round to 9. The old follower, had it stayed, would
    // have pulled the marker forward as well.
    auto second = service->follow(*marker, "line", 1, FollowType::Loop, FollowDirection::Backward);
    EXPECT_EQ(service->followerCount(), 1u);
    first->setDirection(FollowDirection::Forward);  // the old handle moves nothing any more
    frames(10);
    expectNear(at(), {9, 0});
}

TEST_F(PathServiceTest, UnknownPathIsOneErrorAndTheMarkerStays) {
    marker->node().setPosition({3, 3, 0});
    // An unknown path still gives a usable handle, so callers need not test for null. It remembers
    // its direction although nothing moves.
    auto handle =
        service->follow(*marker, "nowhere", 5, FollowType::Loop, FollowDirection::Forward, true);
    frames(5);
    expectNear(at(), {3, 3});
    handle->setDirection(FollowDirection::Backward);
    EXPECT_EQ(handle->direction(), FollowDirection::Backward);
    // One line in all after five frames: the error belongs to the follow() call and is not
    // repeated as frames pass.
    EXPECT_EQ(testing::loggedLines().size(), 1u);
}

TEST_F(PathServiceTest, EvenlyPlacedMarkersStayEvenlySpaced) {
    // Root 0 is the "paths" object made in SetUp, so both markers share a parent.
    SceneObject& second = scene->rootObject(0).createChild("marker2");
    marker->node().setPosition({0, 0, 0});
    second.node().setPosition({2, 2, 0});
    service->follow(*marker, "ring", 1.5f, FollowType::Loop, FollowDirection::Forward);
    service->follow(second, "ring", 1.5f, FollowType::Loop, FollowDirection::Forward);
    // Seven frames at 1.5 are 1.05 units, which puts the markers at (1.05, 0) and (0.95, 2); they
    // add up to (2, 2).
    frames(7);
    const Vec2 a = at();
    const Vec2 b = second.node().position().xy();
    // Half a ring apart on a square of side 2: the points are mirror images through the centre.
    expectNear(a + b, {2, 2});
}

TEST_F(PathServiceTest, DestroyedMarkerIsDropped) {
    service->follow(*marker, "line", 1, FollowType::Loop, FollowDirection::Forward);
    // Nobody tells the service to stop following. It has to notice by itself that the marker is
    // gone, and the count is read only after frames have run.
    engine.destroy(*marker);
    frames(2);
    EXPECT_EQ(service->followerCount(), 0u);
}

}  // namespace
}  // namespace tam
