/*
 * Builds small scenes of tagged overlays and checks how CurrentLoopsManager numbers, shows and
 * thins them. Each test gets its manager from start(), which also runs the first frame, then
 * switches overlays by index or by digit key and reads the result from the active flags of the
 * marker objects. The manager is also reachable through a static Instance, which has to follow the
 * life of its scene.
 */
#include "game/circuit/CurrentLoopsManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/session/Engine.h"
#include "support/CaseName.h"

namespace tam {
namespace {

// Overlays tagged "current_loop" with a number of markers each, created in the given order.
class CurrentLoopsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
    }
    void TearDown() override { Log::setStderr(true); }

    // The overlays are added in the order given, which need not be the order of their indices. The
    // returned reference points into the scene that the engine now owns, so it is valid only until
    // another scene is set.
    CurrentLoopsManager& start(const std::vector<std::pair<std::string, int>>& overlays) {
        auto scene = std::make_unique<Scene>("Loops", 3);
        auto& display = scene->create("display").addComponent<CurrentLoopsManager>();
        for (const auto& [name, markers] : overlays) {
            SceneObject& overlay = scene->create(name);
            overlay.setTag("current_loop");
            for (int j = 0; j < markers; ++j) {
                overlay.createChild("m" + std::to_string(j));
            }
        }
        engine.setScene(std::move(scene));
        engine.frame(0.016f);
        return display;
    }

    // "1010" for an overlay whose markers 0 and 2 are on; "-" for a hidden overlay.
    static std::string markers(const CurrentLoopsManager& display, int index) {
        // The index is the manager's own numbering by name, not the order of creation.
        const SceneObject& overlay = *display.currentLoops[static_cast<std::size_t>(index)];
        if (!overlay.activeSelf()) {
            return "-";
        }
        std::string on;
        for (std::size_t j = 0; j < overlay.node().childCount(); ++j) {
            on += overlay.node().child(j).object().activeSelf() ? '1' : '0';
        }
        return on;
    }

    // Runs a frame with the key down and another after its release, so one call is one full
    // keystroke whichever of the two the manager reacts to.
    void releaseKey(Key key) {
        engine.input().press(key);
        engine.frame(0.016f);
        engine.input().release(key);
        engine.frame(0.016f);
    }

    Engine engine;
};

// Created as b, c, a to show that the order comes from the names. In plain character order the
// capital L would put "Loop_c" first; it comes last because case is ignored at first.
TEST_F(CurrentLoopsManagerTest, OverlaysAreNumberedByNameAndStartHidden) {
    CurrentLoopsManager& display = start({{"loop_b", 2}, {"Loop_c", 2}, {"loop_a", 2}});
    EXPECT_EQ(CurrentLoopsManager::Instance, &display);
    ASSERT_EQ(display.NumberOfLoops(), 3);
    EXPECT_EQ(display.currentLoops[0]->name(), "loop_a");
    EXPECT_EQ(display.currentLoops[1]->name(), "loop_b");
    EXPECT_EQ(display.currentLoops[2]->name(), "Loop_c");
    EXPECT_EQ(display.NumberOfVisibleLoops(), 0);
}

// Case decides only between names that are otherwise equal. Exactly one of the two directions is
// true, as a sort needs.
TEST_F(CurrentLoopsManagerTest, NamesThatDifferOnlyInCasePutLowerCaseFirst) {
    EXPECT_TRUE(CurrentLoopsManager::NameOrder("loop", "Loop"));
    EXPECT_FALSE(CurrentLoopsManager::NameOrder("Loop", "loop"));
    EXPECT_TRUE(CurrentLoopsManager::NameOrder("loop0", "loop1"));
}

// The expected strings are listed by overlay index, not in the order of showing.
struct ThinningCase {
    std::vector<int> shown;  // overlays switched on, in this order
    std::vector<std::string> expected;
};

class ThinningTest : public CurrentLoopsManagerTest,
                     public ::testing::WithParamInterface<ThinningCase> {};

TEST_P(ThinningTest, MarkersOfOverlaysShownTogetherAlternate) {
    CurrentLoopsManager& display = start({{"l0", 6}, {"l1", 6}, {"l2", 6}});
    for (int index : GetParam().shown) {
        display.SetCurrentLoopVisible(index, true);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(markers(display, i), GetParam().expected[static_cast<std::size_t>(i)])
            << "overlay " << i;
    }
}

// With n overlays shown, each keeps every n-th marker, and together they cover each position once.
// The share depends on the index and not on the order of showing: in {2, 0} overlay 0 still gets
// positions 0, 2 and 4. With three shown, overlay 0 keeps 0 and 3, overlay 1 keeps 2 and 5, and
// overlay 2 keeps 1 and 4.
INSTANTIATE_TEST_SUITE_P(ShownOverlays, ThinningTest,
                         ::testing::Values(ThinningCase{{1}, {"-", "111111", "-"}},
                                           ThinningCase{{2, 0}, {"101010", "-", "010101"}},
                                           ThinningCase{{0, 1, 2}, {"100100", "001001", "010010"}}),
                         [](const auto& thinning) {
                             // Test names may hold only letters, digits and underscores, so the
                             // list is spelled out: {2, 0} becomes "Shown2Then0".
                             std::string name = "Shown";
                             const char* joint = "";
                             for (const int overlay : thinning.param.shown) {
                                 name += joint + std::to_string(overlay);
                                 joint = "Then";
                             }
                             return name;
                         });

TEST_F(CurrentLoopsManagerTest, HidingAnOverlayBringsTheOthersMarkersBack) {
    CurrentLoopsManager& display = start({{"l0", 4}, {"l1", 4}});
    display.SetCurrentLoopVisible(0, true);
    display.SetCurrentLoopVisible(1, true);
    EXPECT_EQ(markers(display, 0), "1010");
    EXPECT_EQ(markers(display, 1), "0101");
    display.SetCurrentLoopVisible(0, false);
    EXPECT_EQ(markers(display, 0), "-");
    EXPECT_EQ(markers(display, 1), "1111");
}

TEST_F(CurrentLoopsManagerTest, DigitKeysDoNothingWithoutTestKeys) {
    CurrentLoopsManager& display = start({{"l0", 2}, {"l1", 2}});
    releaseKey(Key::Num1);
    releaseKey(Key::Num2);
    EXPECT_EQ(display.NumberOfVisibleLoops(), 0);
}

// Digit keys count from one and indices from zero: Num2 toggles overlay 1, while Num3 would be
// overlay 2, which a scene with two overlays does not have.
TEST_F(CurrentLoopsManagerTest, DigitKeysToggleOnlyOverlaysThatExist) {
    CurrentLoopsManager& display = start({{"l0", 2}, {"l1", 2}});
    engine.input().setTestKeys(true);
    releaseKey(Key::Num3);
    EXPECT_EQ(display.NumberOfVisibleLoops(), 0);
    releaseKey(Key::Num2);
    EXPECT_TRUE(display.IsLoopShown(1));
    releaseKey(Key::Num2);
    EXPECT_FALSE(display.IsLoopShown(1));
}

TEST_F(CurrentLoopsManagerTest, SceneWithoutOverlaysSaysSoAndHasNoLoops) {
    CurrentLoopsManager& display = start({});
    EXPECT_EQ(display.NumberOfLoops(), 0);
    // Fatal on purpose, since back() must not be called on an empty log.
    ASSERT_FALSE(Log::recent().empty());
    EXPECT_EQ(Log::recent().back().text, "!currentLoops.Any()");
    EXPECT_EQ(Log::recent().back().level, LogLevel::Error);
    // Nothing is expected of these two calls except that they return: no index is valid here,
    // neither zero nor a negative one.
    display.SetCurrentLoopVisible(0, true);
    display.SetCurrentLoopVisible(-1, true);
}

// The remaining overlay keeps index 1, and the destroyed one does not count as shown: if it did,
// the markers would be thinned to "01".
TEST_F(CurrentLoopsManagerTest, OverlayThatIsGoneIsLeftAlone) {
    CurrentLoopsManager& display = start({{"l0", 2}, {"l1", 2}});
    engine.destroy(*display.currentLoops[0]);
    engine.frame(0.016f);
    display.SetCurrentLoopVisible(0, true);
    display.SetCurrentLoopVisible(1, true);
    EXPECT_EQ(markers(display, 1), "11");
}

// Instance is a plain static pointer, so it would dangle if the manager did not clear it when its
// scene is replaced.
TEST_F(CurrentLoopsManagerTest, InstanceIsClearedWithItsScene) {
    start({{"l0", 1}});
    engine.setScene(std::make_unique<Scene>("Empty", 4));
    EXPECT_EQ(CurrentLoopsManager::Instance, nullptr);
}

}  // namespace
}  // namespace tam
