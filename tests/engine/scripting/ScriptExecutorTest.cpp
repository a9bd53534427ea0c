/*
 * Plays short scripts on a headless engine and checks what reaches the game: touch events, key
 * presses, clicks, screen sizes, scene loads and written files. The text is parsed first, then run
 * by an executor whose step callback moves the backend on, so expected frame numbers start at 1
 * and keep growing over several plays in one test. The fixture's scene supplies the targets, and
 * its touch subscriptions note what arrived and in which frame. Faults are judged by the exit
 * status together with the log lines kept in memory.
 */
#include "engine/scripting/ScriptExecutor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/scripting/ScriptParser.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "support/LoggedLines.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// Notes the frames in which the back key went down and up, and quits on request.
class KeyWatcher : public Behaviour {
  public:
    TAM_COMPONENT(KeyWatcher)
    std::vector<std::int64_t> downs;
    std::vector<std::int64_t> ups;
    bool quitOnBack = false;
    // The quit is asked for in the same frame that sees the key go down, which lets a test check
    // that the release frame no longer runs.
    void Update() override {
        Engine& engine = Engine::current();
        if (engine.input().getKeyDown(Key::Back)) {
            downs.push_back(engine.time().frameCount);
            if (quitOnBack) {
                engine.quit();
            }
        }
        if (engine.input().getKeyUp(Key::Back)) {
            ups.push_back(engine.time().frameCount);
        }
    }
};

// Holds the frame beside the position, so one comparison of lists checks order, place and timing
// together.
struct Seen {
    char kind;  // 'd'own, 'm'ove (drag), 'u'p
    int finger;
    Vec2 position;
    std::int64_t frame;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this through the namespace of Seen, so it has to stay in the same one. A failed
// comparison then prints entries such as d0(100,200)@1.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << s.kind << s.finger << "(" << s.position.x << "," << s.position.y << ")@" << s.frame;
}

class ScriptExecutorTest : public ::testing::Test {
  protected:
    // Errors are expected in many of these tests, so they are kept off standard error; the lines
    // stay readable through loggedLines.
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
        auto scene = std::make_unique<Scene>("Test", 0);
        SceneObject& camera = scene->create("camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();
        // Made before the active object of the same name, so a lookup that took the first match
        // would pick the wrong one.
        SceneObject& hidden = scene->create("twin");
        hidden.setActive(false);
        scene->create("twin").node().localPosition = {1, 1, 0};  // the active one is found
        SceneObject& ui = scene->create("ui");
        ui.addComponent<Canvas>();
        SceneObject& go = ui.createChild("go button");
        go.node().localPosition = {100, -50, 0};
        go.addComponent<Button>();
        ui.createChild("sound").addComponent<Toggle>();
        SceneObject& later = ui.createChild("later");
        later.addComponent<Button>();
        later.setActive(false);
        ui.createChild("locked").addComponent<Toggle>().interactable = false;
        // Points into the scene handed over below, so it is of use only until a load line puts
        // another scene in its place.
        watcher_ = &scene->create("watcher").addComponent<KeyWatcher>();
        engine_.setScene(std::move(scene));

        TouchService& touch = engine_.touch();
        // Builds one handler for each kind of event; the kind is copied into the handler, as the
        // outer call is over by the time an event comes.
        const auto note = [this](char kind) {
            return [this, kind](TouchService&, const FingerEvent& e) {
                seen_.push_back({kind, e.finger, e.position, engine_.time().frameCount});
            };
        };
        subscriptions_.push_back(touch.FingerDown.subscribe(note('d')));
        subscriptions_.push_back(touch.Drag.subscribe(note('m')));
        subscriptions_.push_back(touch.FingerUp.subscribe(note('u')));
        // The position in this list is the number a load line may give: 0 is Test, 1 is Other, and
        // 2 is already past the end.
        engine_.scenes().setBuildList({"Test", "Other"});
        engine_.scenes().setLoader([](const std::string& name, int index) {
            return std::make_unique<Scene>(name, index);
        });
    }
    void TearDown() override { Log::setStderr(true); }

    // A text that does not parse marks the test as failed besides returning BadRequest, so a test
    // that expects BadRequest cannot pass on a mere typing error in its script.
    ExitStatus play(const std::string& text) {
        const std::optional<Script> script = ScriptParser::parse(text, "test.txt");
        if (!script) {
            ADD_FAILURE() << "does not parse: " << text;
            return ExitStatus::BadRequest;
        }
        // The executor is new for each call while engine and backend carry on, so the frame count,
        // the scene and fingers still down are what the last play left.
        return ScriptExecutor(engine_, backend_, [this] { backend_.step(); }).run(*script);
    }
    std::int64_t frame() { return engine_.time().frameCount; }

    // The backend is made from the engine, so the engine has to be declared before it and is
    // destroyed after it.
    Engine engine_;
    HeadlessBackend backend_{engine_};
    KeyWatcher* watcher_ = nullptr;
    std::vector<Seen> seen_;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

TEST_F(ScriptExecutorTest, FingerCommandsReachTheTouchServiceFrameByFrame) {
    // A move is cut into equal steps, the first in the frame after the line before it: from
    // 100,200 to 200,400 in 4 steps adds 25,50 a frame and lands on the target in frame 5. The
    // second move names no finger and takes finger 1, the one down last.
    ASSERT_EQ(play("down 100,200\nmove 200,400 4\nup\ndown 10,10 1\nmove 30,10 2\nup 1"),
              ExitStatus::Ok);

    const std::vector<Seen> expected = {
        {'d', 0, {100, 200}, 1}, {'m', 0, {125, 250}, 2}, {'m', 0, {150, 300}, 3},
        {'m', 0, {175, 350}, 4}, {'m', 0, {200, 400}, 5}, {'u', 0, {200, 400}, 6},
        {'d', 1, {10, 10}, 7},   {'m', 1, {20, 10}, 8},   {'m', 1, {30, 10}, 9},
        {'u', 1, {30, 10}, 10},
    };
    EXPECT_EQ(seen_, expected);
}

TEST_F(ScriptExecutorTest, UpWithoutAFingerLiftsFingerZeroEvenAfterAnotherWentDown) {
    // Unlike move, up does not follow the finger that went down last: finger 1 is newer here, yet
    // finger 0 is lifted.
    ASSERT_EQ(play("down 10,10\ndown 50,50 1\nup"), ExitStatus::Ok);

    const std::vector<Seen> expected = {
        {'d', 0, {10, 10}, 1}, {'d', 1, {50, 50}, 2}, {'u', 0, {10, 10}, 3}};
    EXPECT_EQ(seen_, expected);
}

TEST_F(ScriptExecutorTest, TapIsDownAndUpTwoFramesApartAndDragIsDownMoveUp) {
    // The tap goes down in frame 1 and up in frame 3, with nothing to see in frame 2. The drag
    // spends one frame on down, three on steps of 10,20 and one on up, which makes frames 4 to 8.
    ASSERT_EQ(play("tap 5,6\ndrag 0,0 30,60 3"), ExitStatus::Ok);

    const std::vector<Seen> expected = {
        {'d', 0, {5, 6}, 1},   {'u', 0, {5, 6}, 3},   {'d', 0, {0, 0}, 4},   {'m', 0, {10, 20}, 5},
        {'m', 0, {20, 40}, 6}, {'m', 0, {30, 60}, 7}, {'u', 0, {30, 60}, 8},
    };
    EXPECT_EQ(seen_, expected);
}

TEST_F(ScriptExecutorTest, TargetsArePathsNamesOfActiveObjectsOrCanvasControls) {
    const Camera& camera = *Camera::main();
    // Worked out with the scene's own camera, so the expected pixel follows the object's place in
    // the world and not a number written here.
    const Vec2 twin = camera.worldToScreen({1, 1, 0});
    int clicks = 0;
    const Subscription counting =
        engine_.scene()
            ->findPath("/ui/go button")
            ->getComponent<Button>()
            ->Clicked.subscribe([&](Button&, const NoArgs&) { ++clicks; });

    ASSERT_EQ(play("tap twin\ntap \"/ui/go button\""), ExitStatus::Ok);

    // Both entries come from the first tap; the tap on the button raises no touch event and is
    // counted by its click alone.
    ASSERT_EQ(seen_.size(), 2u) << "a tap on a control is the control's, as a finger's is";
    EXPECT_EQ(seen_[0].position, twin)
        << "the inactive twin comes first in the file but is skipped";
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptExecutorTest, MoveTakesTheNamedFingerOrTheOneDownLast) {
    // The numbers after a move's target are steps, then finger, so "1 0" means one step with
    // finger 0. Once finger 1 is lifted, the last move falls back to finger 0, the latest still
    // down.
    ASSERT_EQ(play("down 0,0\ndown 100,0 1\nmove 0,50 1 0\nmove 100,50 1\nup 1\nmove 0,80 1\nup"),
              ExitStatus::Ok);

    const std::vector<Seen> expected = {
        {'d', 0, {0, 0}, 1},    {'d', 1, {100, 0}, 2}, {'m', 0, {0, 50}, 3}, {'m', 1, {100, 50}, 4},
        {'u', 1, {100, 50}, 5}, {'m', 0, {0, 80}, 6},  {'u', 0, {0, 80}, 7},
    };
    EXPECT_EQ(seen_, expected);
}

TEST_F(ScriptExecutorTest, MovingOrLiftingAFingerThatIsNotDownIsAScriptError) {
    // The closing wait would add 50 frames if it ran, so a smaller difference proves that the
    // script stopped at the fault. After down the number is a finger, after move it is a count of
    // steps; hence "down 0,0 1" leaves finger 0 up and the plain up that follows fails.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\nmove 10,10\nwait 50", "line 2: no finger is down"},
        {"down 0,0\nmove 10,10 2 1\nwait 50", "line 2: finger 1 is not down"},
        {"down 0,0 1\nup\nwait 50", "line 2: finger 0 is not down"},
        {"down 0,0\nup\nup\nwait 50", "line 3: finger 0 is not down"},
        {"tap 0,0\nmove 5,5\nwait 50", "line 2: no finger is down"},
    };
    for (const auto& c : cases) {
        Log::clearRecent();
        const std::int64_t before = frame();
        EXPECT_EQ(play(c.script), ExitStatus::BadRequest) << c.script;
        EXPECT_LT(frame() - before, 50) << "the lines after the fault do not run: " << c.script;
        const auto errors = testing::loggedLines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.script;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        // Some cases stop with a finger still down. It is released, and a frame is run, before the
        // next script, which may count on no finger being down.
        engine_.pointer().releaseAll();
        backend_.step();
    }
}

TEST_F(ScriptExecutorTest, AnUnknownFarOffOrUnclickableTargetStopsTheRunWithStatusTwo) {
    // The screen is 1024x768: ten screen sizes either side are still targets.
    ASSERT_EQ(play("down -10240,8448\nmove 11264,-7680\nup"), ExitStatus::Ok);
    for (const char* script :
         {"wait 1\ntap nobody\nwait 50", "wait 1\ndrag 0,0 /ui/none\nwait 50",
          "wait 1\nclick watcher\nwait 50", "wait 1\nclick \"/ui/go\"\nwait 50",
          "wait 1\ndown 3e38,3e38\nwait 50", "down 0,0\nmove -3e38,-3e38\nwait 50",
          "wait 1\ntap 0,8449\nwait 50", "wait 1\ndrag -10241,0 0,0\nwait 50",
          // A click the game would ignore: the control is hidden, or takes no clicks now.
          "wait 1\nclick /ui/later\nwait 50", "wait 1\nclick /ui/locked\nwait 50"}) {
        Log::clearRecent();
        const std::int64_t before = frame();
        EXPECT_EQ(play(script), ExitStatus::BadRequest) << script;
        EXPECT_LT(frame() - before, 50) << "the lines after the fault do not run: " << script;
        const auto errors = testing::loggedLines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << script;
        EXPECT_NE(errors[0].find("script test.txt line 2: "), std::string::npos) << errors[0];
    }
}

TEST_F(ScriptExecutorTest, KeysGoDownInOneFrameAndUpInTheNext) {
    // The wait uses frames 1 and 2, then each key line takes two frames, one down and one up: 3
    // and 4, then 5 and 6. Escape and Back both arrive as the back key.
    ASSERT_EQ(play("wait 2\nkey Escape\nkey Back"), ExitStatus::Ok);
    EXPECT_EQ(watcher_->downs, (std::vector<std::int64_t>{3, 5}));
    EXPECT_EQ(watcher_->ups, (std::vector<std::int64_t>{4, 6}));
}

TEST_F(ScriptExecutorTest, SizeResizesTheScreenAtOnceAndRaisesTheChangeOnce) {
    std::vector<std::pair<Vec2, Vec2>> changes;
    const Subscription watching =
        engine_.screenResized.subscribe([&](Engine&, const Engine::ScreenArgs& sizes) {
            changes.emplace_back(sizes.Value, sizes.Value1);
        });
    // The second line repeats the size and raises nothing, yet still takes its frame. The event
    // carries the new size first and the old one second.
    ASSERT_EQ(play("size 800 1280\nsize 800 1280\nsize 640 480"), ExitStatus::Ok);
    EXPECT_EQ(engine_.screenSize(), (Vec2{640, 480}));
    ASSERT_EQ(changes.size(), 2u) << "the same size again is no change";
    EXPECT_EQ(changes[0], (std::pair<Vec2, Vec2>{{800, 1280}, {1024, 768}}));
    EXPECT_EQ(changes[1], (std::pair<Vec2, Vec2>{{640, 480}, {800, 1280}}));
    EXPECT_EQ(frame(), 3) << "each resize is followed by one frame";
}

TEST_F(ScriptExecutorTest, ClickPressesTheButtonOrToggleOfTheTarget) {
    Scene& scene = *engine_.scene();
    int clicks = 0;
    const Subscription counting =
        scene.findPath("/ui/go button")
            ->getComponent<Button>()
            ->Clicked.subscribe([&](Button&, const NoArgs&) { ++clicks; });
    // One click for the button and three for the toggle, found by name and then by path; an odd
    // number of clicks leaves the toggle on. Each line takes one frame, four in all.
    ASSERT_EQ(play("click \"go button\"\nclick sound\nclick /ui/sound\nclick /ui/sound"),
              ExitStatus::Ok);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scene.findPath("/ui/sound")->getComponent<Toggle>()->isOn());
    EXPECT_EQ(frame(), 4);
}

TEST_F(ScriptExecutorTest, SecondsRunSixtyFramesASecond) {
    // Times become whole frames at 60 a second: 0.5 gives 30, 1 gives 60, 0.01 gives 0.6 and is
    // rounded to 1, and 0 gives none.
    ASSERT_EQ(play("seconds 0.5\nseconds 1\nseconds 0.01\nseconds 0"), ExitStatus::Ok);
    EXPECT_EQ(frame(), 30 + 60 + 1);
}

TEST_F(ScriptExecutorTest, LoadRequestsASceneByNameOrPositionAndItIsThereAfterTheLine) {
    ASSERT_EQ(play("load Other"), ExitStatus::Ok);
    EXPECT_EQ(engine_.scene()->name(), "Other");
    ASSERT_EQ(play("load 0"), ExitStatus::Ok);
    EXPECT_EQ(engine_.scene()->name(), "Test");
    // An unknown name, a position past the end and a negative one are treated alike: the parser
    // lets them through and the run ends at the line, with the old scene kept and no frame spent.
    for (const char* unknown : {"load Elsewhere\nwait 1", "load 2\nwait 1", "load -1\nwait 1"}) {
        Log::clearRecent();
        const std::int64_t before = frame();
        ASSERT_EQ(play(unknown), ExitStatus::BadRequest) << "a script error: " << unknown;
        EXPECT_EQ(engine_.scene()->name(), "Test");
        EXPECT_EQ(frame(), before) << "the run stops at the line";
        const auto errors = testing::loggedLines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << unknown;
        EXPECT_NE(errors[0].find("line 1: no scene"), std::string::npos) << errors[0];
    }
}

TEST_F(ScriptExecutorTest, DumpWritesTheStateAndAFailedWriteFailsTheRun) {
    testing::TempFolder folder;
    const std::string file = folder.file("state.json");
    // Writing the dump takes no frame of its own, so the state shows the 2 frames of the wait.
    ASSERT_EQ(play("wait 2\ndump " + file), ExitStatus::Ok);
    EXPECT_EQ(nlohmann::json::parse(folder.read("state.json"))["frame"], 2);

    // A write that fails gives Failed rather than BadRequest, since the script itself is in order.
    // The frame count stays at 2 because the wait after it is not reached.
    EXPECT_EQ(play("dump " + folder.file("no/such/folder/state.json") + "\nwait 10"),
              ExitStatus::Failed);
    EXPECT_EQ(frame(), 2);
}

TEST_F(ScriptExecutorTest, AScreenshotWithoutADrawingBackendIsOnlyANote) {
    ASSERT_EQ(play("screenshot shot.png"), ExitStatus::Ok);
    EXPECT_EQ(testing::loggedLines(LogLevel::Info),
              std::vector<std::string>{"screenshot not available"});
    EXPECT_TRUE(testing::loggedLines(LogLevel::Error).empty());
}

TEST_F(ScriptExecutorTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // Says that it can draw, so the executor goes on to ask for a picture instead of noting that
    // none is available; the refusal then has to end the run.
    struct FailingPictures : FrameHooks {
        bool drawsPictures() const override { return true; }
        bool screenshot(const std::string&) override { return false; }
    } pictures;
    backend_.setPictures(&pictures);
    EXPECT_EQ(play("screenshot /dev/full\nwait 10"), ExitStatus::Failed);
    EXPECT_EQ(frame(), 0);
    // The hooks are a local of this test and the backend outlives them, so the pointer is taken
    // back before they go.
    backend_.setPictures(nullptr);
}

TEST_F(ScriptExecutorTest, TheScriptEndsWhenTheGameQuits) {
    watcher_->quitOnBack = true;
    // A quit by the game counts as a good end, so the status is Ok although the wait is never
    // played.
    ASSERT_EQ(play("key Escape\nwait 100"), ExitStatus::Ok);
    EXPECT_EQ(frame(), 1) << "not even the key's release frame runs after the quit";
    ASSERT_FALSE(testing::loggedLines(LogLevel::Info).empty());
    EXPECT_NE(testing::loggedLines(LogLevel::Info).back().find("line 1: the game quit"),
              std::string::npos);
}

}  // namespace
}  // namespace tam
