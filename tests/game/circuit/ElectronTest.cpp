/*
 * Runs an Electron along a straight path ten units long and checks its speed, its direction and
 * what resets that direction. The electron sits under an overlay object, and the tests hide and
 * show the overlay to make it start again. Its direction depends on SwitchDir(), on the level's
 * batteryRotated flag at the moment it is shown, and on the Q key when test keys are on.
 */
#include "game/circuit/Electron.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/session/Engine.h"
#include "game/circuit/GameManager.h"
#include "platform/paths/PathService.h"
#include "support/LoggedLines.h"

namespace tam {
namespace {

// A path service holding the path "wire" from (0,0) to (10,0) and an overlay with one electron.
class ElectronTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
    }
    void TearDown() override { Log::setStderr(true); }

    Electron& start(bool withService = true) {
        auto scene = std::make_unique<Scene>("Electrons", 3);
        SceneObject& paths = scene->create("paths");
        if (withService) {
            paths.addComponent<PathService>();
        }
        SceneObject& wire = paths.createChild("wire");
        wire.addComponent<WaypointPath>();
        wire.createChild("a");
        wire.createChild("b").node().setPosition({10, 0, 0});
        overlay = &paths.createChild("overlay");
        SceneObject& marker = overlay->createChild("electron");
        // Placed in the middle of the path, so an electron that never moves can be told from one
        // put at the start of it.
        marker.node().setPosition({5, 0, 0});
        auto& electron = marker.addComponent<Electron>();
        electron.PathName = "wire";
        engine.setScene(std::move(scene));
        engine.frame(0.1f);
        return electron;
    }

    float x(const Electron& e) const { return e.node().position().x; }

    Engine engine;
    SceneObject* overlay = nullptr;
};

TEST_F(ElectronTest, RunsForwardAtFiveUnitsASecondAndReversesOnSwitchDir) {
    Electron& electron = start();
    // Taken after the frame that start() has already run. From here 0.1 s at speed 5 is 0.5 units
    // forward, and the same frame after the switch brings it back to this value.
    const float before = x(electron);
    engine.frame(0.1f);
    EXPECT_NEAR(x(electron) - before, 0.5f, 1e-4f);
    electron.SwitchDir();
    EXPECT_EQ(electron.direction(), FollowDirection::Backward);
    engine.frame(0.1f);
    EXPECT_NEAR(x(electron), before, 1e-4f);
    electron.SwitchDir();
    EXPECT_EQ(electron.direction(), FollowDirection::Forward);
}

TEST_F(ElectronTest, ReactivationStartsForwardAgainEvenWhenReversed) {
    Electron& electron = start();
    electron.SwitchDir();
    overlay->setActive(false);
    overlay->setActive(true);
    EXPECT_EQ(electron.direction(), FollowDirection::Forward);
}

TEST_F(ElectronTest, ShownWhileTheBatteryIsReversedItRunsBackwardFromTheStart) {
    Electron& electron = start();
    auto& level = engine.scene()->create("level").addComponent<GameManager>();
    overlay->setActive(false);
    // Changed while the overlay is hidden, so only showing it again can pass the flag on to the
    // electron.
    level.batteryRotated = true;
    overlay->setActive(true);
    EXPECT_EQ(electron.direction(), FollowDirection::Backward);
    electron.SwitchDir();
    EXPECT_EQ(electron.direction(), FollowDirection::Forward) << "turned back with the battery";

    overlay->setActive(false);
    level.batteryRotated = false;
    overlay->setActive(true);
    EXPECT_EQ(electron.direction(), FollowDirection::Forward);
}

// Q turns the electrons against the current only in a run started with --test-keys.
TEST_F(ElectronTest, QKeySendsItBackwardOnlyWithTestKeys) {
    Electron& electron = start();
    // The run without test keys has to come first: the same electron is used twice, and once Q has
    // turned it, it would no longer be Forward.
    for (const bool testKeys : {false, true}) {
        engine.input().setTestKeys(testKeys);
        engine.input().press(Key::Q);
        engine.frame(0.1f);
        engine.input().release(Key::Q);
        engine.frame(0.1f);
        EXPECT_EQ(electron.direction(),
                  testKeys ? FollowDirection::Backward : FollowDirection::Forward);
    }
}

// Showing the overlay again, a further frame and SwitchDir() each give it a chance to complain
// again, yet one line is all that may be logged, and the electron stays at x = 5.
TEST_F(ElectronTest, WithoutPathServiceItSaysSoOnceAndStands) {
    Electron& electron = start(false);
    overlay->setActive(false);
    overlay->setActive(true);
    engine.frame(0.1f);
    electron.SwitchDir();
    EXPECT_FLOAT_EQ(x(electron), 5);
    EXPECT_EQ(testing::loggedLines().size(), 1u);
}

}  // namespace
}  // namespace tam
