/*
 * Fixes the order in which the engine calls hooks, delivers touches, destroys objects and swaps
 * scenes within a frame. Recorders on scene objects write the hooks they receive into a shared
 * journal, and a test compares that journal with the list it expects. Handlers set with on() run
 * inside a hook, which is how the tests change the scene in the middle of a pass. Taking the
 * journal empties it, so tests take it once after the start-up frames to leave just the entries
 * they are about.
 */
#include "engine/session/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/EngineFixture.h"
#include "engine/core/Ref.h"
#include "engine/ui/ImmediateGui.h"

namespace tam::test {
namespace {

using Journal = std::vector<std::string>;

class EngineFrame : public EngineFixture {
  protected:
    // The dot is part of the ending, so "r.Update" is kept and "r.FixedUpdate" is not.
    std::vector<std::string> updatesOf(const Journal& entries) {
        std::vector<std::string> updated;
        for (const std::string& entry : entries) {
            if (entry.ends_with(".Update")) {
                updated.push_back(entry);
            }
        }
        return updated;
    }
};

// A game restarted by making the new engine before the old one goes keeps the new one current.
TEST(EngineChain, TheLatestLiveEngineIsCurrentWhicheverGoesFirst) {
    // Ending the second leaves the third current; ending the third must then lead back to the
    // first, past the gap. Ending the first while the fourth is current must change nothing.
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    auto third = std::make_unique<Engine>();
    second.reset();
    EXPECT_EQ(&Engine::current(), third.get());
    third.reset();
    EXPECT_EQ(&Engine::current(), first.get()) << "the chain skips the one gone in between";
    auto fourth = std::make_unique<Engine>();
    first.reset();
    EXPECT_EQ(&Engine::current(), fourth.get());
    fourth.reset();
    EXPECT_FALSE(Engine::exists());
}

TEST_F(EngineFrame, RunsTheStepsOfAFrameInTheDocumentedOrder) {
    HookRecorder& r = recorded("r");
    // With nothing ignored the recorder also notes FixedUpdate and OnGUI, which the other tests
    // here leave out of their lists.
    r.ignored.clear();
    const Subscription touching = engine.touch().FingerDown.subscribe(
        [&](TouchService&, const FingerEvent&) { journal.push_back("touch"); });
    // A call with no delay, asked for in Start, still waits for its place in the frame, after
    // Update.
    r.on("Start", [&] { r.Invoke("Ping", 0); });
    start();
    take();
    // Pressed between frames; the event is handed out inside the next one, after Start and before
    // FixedUpdate.
    engine.touch().press(0, {1, 1});
    // A frame of 0.02 seconds is exactly one fixed step, so each frame holds one FixedUpdate.
    frames(1, 0.02f);
    EXPECT_EQ(take(),
              (Journal{"r.Start", "touch", "r.FixedUpdate", "r.Update", "r.Ping", "r.OnGUI"}));
    frames(1, 0.02f);
    EXPECT_EQ(take(), (Journal{"r.FixedUpdate", "r.Update", "r.OnGUI"}));
}

TEST_F(EngineFrame, FixedUpdateRunsAtFiftyHertzOfGameTime) {
    HookRecorder& r = recorded("r");
    r.ignored = {"OnGUI", "Update"};
    start();
    frames();  // starts the recorder
    take();
    frames(60);  // one second at 60 frames a second
    EXPECT_EQ(take().size(), 50u);
    // Fixed steps follow scaled time, so at scale 0 there are none however many frames run.
    engine.time().timeScale = 0;
    frames(60);
    EXPECT_TRUE(take().empty());
    engine.time().timeScale = 1;
    // Ten seconds would be 500 steps; the cap lets 8 through, which is 0.16 seconds.
    frames(1, 10);  // a long stall is capped, not caught up
    EXPECT_EQ(take().size(), 8u);
}

TEST_F(EngineFrame, KeepsGameTimeAndFrameTimeApart) {
    start();
    // Two frames of 0.5 bring both clocks to 1.0. The third, at half speed, adds 0.25 to game time
    // and 0.5 to unscaled time, which gives 1.25 and 1.5.
    frames(2, 0.5f);
    engine.time().timeScale = 0.5f;
    frames(1, 0.5f);
    const Time& t = engine.time();
    EXPECT_FLOAT_EQ(t.deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.5f);
    EXPECT_DOUBLE_EQ(t.time, 1.25);
    EXPECT_DOUBLE_EQ(t.unscaledTime, 1.5);
    EXPECT_EQ(t.frameCount, 3);
}

TEST_F(EngineFrame, ObjectCreatedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    HookRecorder& a = recorded("a");
    recorded("b");
    // The new object wakes inside the call that makes it, so its entries stand between a.Update
    // and b.Update. Its Start opens the next frame, before any Update, and its own Update comes
    // last, in scene order. The lookup keeps later frames from making a second one.
    a.on("Update", [&] {
        if (!scene.find("n")) {
            recorded("n");
        }
    });
    start();
    frames();
    EXPECT_EQ(take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                               "b.Start", "a.Update", "n.Awake", "n.OnEnable", "b.Update"}));
    frames();
    EXPECT_EQ(take(), (Journal{"n.Start", "a.Update", "b.Update", "n.Update"}));
}

TEST_F(EngineFrame, ObjectDestroyedDuringUpdateGoesAtTheEndOfTheFrame) {
    HookRecorder& a = recorded("a");
    HookRecorder& b = recorded("b");
    recorded(b.object(), "c");
    start();
    frames();
    take();
    // A Ref notices when its object is gone, which a plain reference could not show in the check
    // below.
    const Ref<SceneObject> gone(&b.object());
    a.on("Update", [&] { engine.destroy(*gone); });
    frames();
    // The doomed object and its child still get their Update. At the end of the frame both are
    // disabled, parent first, before either is destroyed.
    EXPECT_EQ(take(), (Journal{"a.Update", "b.Update", "c.Update", "b.OnDisable", "c.OnDisable",
                               "b.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(gone);
    // The old handler has to go, since it would follow the Ref, which is empty by now.
    a.on("Update", [] {});
    frames();
    EXPECT_EQ(take(), (Journal{"a.Update"}));
}

TEST_F(EngineFrame, ComponentThatDestroysItsOwnObjectLetsItsNeighboursFinishTheFrame) {
    SceneObject& o = scene.create("o");
    HookRecorder& first = o.addComponent<HookRecorder>(journal, "first");
    o.addComponent<HookRecorder>(journal, "second");
    recorded(o, "child");
    start();
    frames();
    take();
    // Destruction only marks the object here: the second component and the child still run before
    // the whole object goes, and the repeated request causes no second round of hooks.
    first.on("Update", [&] {
        engine.destroy(o);
        engine.destroy(o);  // twice is harmless
    });
    frames();
    EXPECT_EQ(take(), (Journal{"first.Update", "second.Update", "child.Update", "first.OnDisable",
                               "second.OnDisable", "child.OnDisable", "first.OnDestroy",
                               "second.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(EngineFrame, DeactivatingDuringUpdateSkipsTheRestOfThatObject) {
    SceneObject& o = scene.create("o");
    HookRecorder& first = o.addComponent<HookRecorder>(journal, "first");
    o.addComponent<HookRecorder>(journal, "second");
    recorded(o, "child");
    recorded("after");
    // Switching off takes effect at once, unlike destroying: the second component and the child
    // miss this very Update, and the next root object carries on.
    first.on("Update", [&] { o.setActive(false); });
    start();
    frames();
    EXPECT_EQ(updatesOf(take()), (Journal{"first.Update", "after.Update"}));
}

TEST_F(EngineFrame, ReparentingDuringUpdateSkipsNoObjectAndRunsNoneTwice) {
    HookRecorder& x = recorded("x");
    recorded("y");
    HookRecorder& z = recorded("z");
    bool moved = false;
    // In the frame of the move x has already run and must not run again as a child of z. From the
    // next frame on it follows its new parent, so the order becomes y, z, x. The flag makes the
    // move happen once.
    x.on("Update", [&] {
        if (!moved) {
            x.object().setParent(&z.object());
            moved = true;
        }
    });
    start();
    frames();
    EXPECT_EQ(updatesOf(take()), (Journal{"x.Update", "y.Update", "z.Update"}));
    frames();
    EXPECT_EQ(updatesOf(take()), (Journal{"y.Update", "z.Update", "x.Update"}));
}

// The passes keep their components between frames: one added to or taken from a running object
// has to join or leave them.
TEST_F(EngineFrame, ComponentAddedOrDestroyedOnARunningObjectJoinsOrLeavesTheFramePasses) {
    HookRecorder& lamp = recorded("lamp");
    start();
    frames();
    take();
    HookRecorder* glow = nullptr;
    lamp.on("Update", [&] {
        if (!glow) {
            glow = &lamp.object().addComponent<HookRecorder>(journal, "glow");
        }
    });
    // The first frame adds the component, which wakes at once but gets no Update yet; the second
    // starts it and updates it after its neighbour.
    frames(2);
    EXPECT_EQ(take(), (Journal{"lamp.Update", "glow.Awake", "glow.OnEnable", "glow.Start",
                               "lamp.Update", "glow.Update"}));
    // Asked for between frames, the destruction still waits for the end of the next frame, so the
    // component gets one last Update; the frame after that has the lamp's alone.
    engine.destroy(*glow);
    frames(2);
    EXPECT_EQ(take(), (Journal{"lamp.Update", "glow.Update", "glow.OnDisable", "glow.OnDestroy",
                               "lamp.Update"}));
}

// A type whose per-frame hooks all come from a base other than Component still gets them.
class InheritedHooks : public HookRecorder {
  public:
    using HookRecorder::HookRecorder;
    TAM_COMPONENT(InheritedHooks)
};

TEST_F(EngineFrame, HooksInheritedFromABaseOfTheTypeAreCalled) {
    auto& heir = scene.create("heir").addComponent<InheritedHooks>(journal);
    heir.ignored.clear();
    start();
    frames(1, 0.02f);
    EXPECT_EQ(take(), (Journal{"heir.Awake", "heir.OnEnable", "heir.Start", "heir.FixedUpdate",
                               "heir.Update", "heir.OnGUI"}));
}

TEST_F(EngineFrame, DestructionCanWaitForGameTime) {
    HookRecorder& r = recorded("r");
    start();
    engine.destroy(r.object(), 1.0f);
    // Three frames of 0.25 make 0.75 of the 1.0 second delay. The ten frames at scale 0 add
    // nothing, and one more of 0.25 completes the second and removes the object within that frame.
    frames(3, 0.25f);
    EXPECT_NE(scene.find("r"), nullptr);
    engine.time().timeScale = 0;
    frames(10, 0.25f);
    EXPECT_NE(scene.find("r"), nullptr) << "the delay runs on game time";
    engine.time().timeScale = 1;
    frames(1, 0.25f);
    EXPECT_EQ(scene.find("r"), nullptr);
}

TEST_F(EngineFrame, DestroyHooksThatDestroyMoreAreFollowedInTheSameFrame) {
    HookRecorder& a = recorded("a");
    HookRecorder& b = recorded("b");
    // This request arrives while the engine is already destroying, so the work has to go on until
    // no request is left, not just through those present at the start.
    a.on("OnDestroy", [&] { engine.destroy(b.object()); });
    start();
    engine.destroy(a.object());
    frames();
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(EngineFrame, FaultInOneHookIsLoggedWithThePathAndTheFrameGoesOn) {
    SceneObject& board = scene.create("board");
    SceneObject& lamp = board.createChild("lamp");
    HookRecorder& broken = lamp.addComponent<HookRecorder>(journal, "broken");
    lamp.addComponent<HookRecorder>(journal, "sound");
    recorded("after");
    // A standard exception adds its text to the log line. The thrown number below has none, so its
    // line ends after the path.
    broken.on("Update", [] { throw std::runtime_error("no bulb"); });
    broken.on("Awake", [] { throw 42; });
    start();
    // A failed Awake does not shut the component out: its Update is called in both frames and
    // fails in each, while its neighbour and the next object run as usual. That makes one error
    // for Awake and two for Update.
    frames(2);
    EXPECT_EQ(updatesOf(take()), (Journal{"broken.Update", "sound.Update", "after.Update",
                                          "broken.Update", "sound.Update", "after.Update"}));
    EXPECT_EQ(errors(), (Journal{"HookRecorder.Awake failed on /board/lamp",
                                 "HookRecorder.Update failed on /board/lamp: no bulb",
                                 "HookRecorder.Update failed on /board/lamp: no bulb"}));
}

TEST_F(EngineFrame, SettingASceneFromAHookWaitsForTheEndOfTheFrame) {
    HookRecorder& a = recorded("a");
    recorded("b");
    // The running scene owns the recorder whose hook makes this call, so an immediate swap would
    // destroy it in the middle of its own call.
    a.on("Update", [&] { engine.setScene(std::make_unique<Scene>("Next", 1)); });
    start();
    frames();
    EXPECT_EQ(updatesOf(take()), (Journal{"a.Update", "b.Update"}));
    EXPECT_EQ(engine.scene()->name(), "Next");
}

TEST_F(EngineFrame, SettingASceneWhileOneStartsWaitsForTheNextFrameEnd) {
    HookRecorder& a = recorded("a");
    recorded("b");
    // Waking the scene is covered by the same rule: b still wakes, the old scene stays in place
    // after start(), and the swap comes at the end of the first frame.
    a.on("Awake", [&] { engine.setScene(std::make_unique<Scene>("Next", 1)); });
    start();
    EXPECT_EQ(take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(engine.scene()->name(), "Test");
    frames();
    EXPECT_EQ(engine.scene()->name(), "Next");
}

TEST_F(EngineFrame, GuiButtonAnswersTheClickThatLandedInIt) {
    HookRecorder& r = recorded("r");
    int presses = 0;
    int missedPresses = 0;
    r.on("OnGUI", [&] {
        // Both buttons cover the same rectangle. The first one asked uses the click up, so the
        // second, drawn over the same place, gets nothing.
        presses += engine.gui().button({10, 10, 100, 40}, "Load") ? 1 : 0;
        missedPresses += engine.gui().button({10, 10, 100, 40}, "Under") ? 1 : 0;
        engine.gui().label({0, 0, 50, 20}, "frame");
    });
    start();
    frames();
    engine.gui().click({20, 20});
    frames();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(missedPresses, 0) << "one click presses one button";
    // A click counts for one frame, so a frame without a new one adds no press.
    frames();
    EXPECT_EQ(presses, 1);
    // The buttons reach from x 10 to 110, so this click lands beside them.
    engine.gui().click({200, 20});
    frames();
    EXPECT_EQ(presses, 1);
    // Four frames have been drawn, yet there are three commands: the list holds the last frame, in
    // the order of the calls.
    ASSERT_EQ(engine.gui().commandCount(), 3u);
    EXPECT_EQ(engine.gui().commands()[0].text, "Load");
    EXPECT_EQ(engine.gui().commands()[2].kind, ImmediateGui::Kind::Label);
}

}  // namespace
}  // namespace tam::test
