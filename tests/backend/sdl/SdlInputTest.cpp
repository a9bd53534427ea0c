/*
 * Checks how window-system events become engine input. Hand-built SDL events go through one
 * SdlInput into a real Engine holding a small scene with a canvas, and one frame is run after each
 * batch. A press may be taken by an immediate GUI button or a canvas control; what is left over is
 * raised by the touch service, where subscriptions copy it into vectors the tests compare. An
 * empty vector therefore means that something on top kept the press, or that the event was
 * dropped. Expected positions rest on a 1024 x 768 screen.
 */
#include "backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Toggle.h"

namespace tam {
namespace {

// Records what the touch service raised and what the screen's controls did.
class SdlInputTest : public ::testing::Test {
  protected:
    // The raw pointers are taken before the scene is moved into the engine; they stay good because
    // the move hands over ownership without relocating the scene.
    SdlInputTest() {
        auto scene = std::make_unique<Scene>("Test", 0);
        scene_ = scene.get();
        SceneObject& ui = scene->create("UI");
        ui.addComponent<Canvas>();
        ui_ = &ui;
        engine_.setScene(std::move(scene));
        subscriptions_.push_back(engine_.touch().FingerDown.subscribe(
            [this](TouchService&, const FingerEvent& e) { downs_.push_back(e); }));
        subscriptions_.push_back(engine_.touch().FingerUp.subscribe(
            [this](TouchService&, const FingerEvent& e) { ups_.push_back(e); }));
        subscriptions_.push_back(engine_.touch().Drag.subscribe(
            [this](TouchService&, const FingerEvent& e) { drags_.push_back(e); }));
    }

    // A button of 100×100 canvas units around (x, y) from the screen centre.
    Button& addButton(SceneObject& parent, const char* name, Vec2 at, int* clicks) {
        // The handler writes through the caller's pointer and the subscription lives as long as
        // the fixture, so no click may be sent once the test's counter is out of scope.
        SceneObject& object = parent.createChild(name);
        object.node().localPosition = {at.x, at.y, 0};
        Button& button = object.addComponent<Button>();
        button.size = {100, 100};
        subscriptions_.push_back(
            button.Clicked.subscribe([clicks](Button&, const NoArgs&) { ++*clicks; }));
        return button;
    }

    // A which of 0 stands for a real mouse; passing SDL_TOUCH_MOUSEID makes the event look like
    // one SDL derived from a touch.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            // Motion carries the held left button, as it does during a real drag.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Here x and y are fractions of the window from its top left, as SDL reports touches, not
    // pixels. The touch device is fixed, so only id tells fingers apart.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // The whole batch is handled before a single frame runs. Events that must be seen in separate
    // frames, such as a key's press and its release, need separate calls.
    void send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            input_.handle(e);
        }
        engine_.frame(1.0f / 60);
    }

    Engine engine_;
    Scene* scene_ = nullptr;
    SceneObject* ui_ = nullptr;
    // Declared after engine_, whose reference it takes, so it is built later and destroyed
    // earlier.
    SdlInput input_{engine_};
    std::vector<FingerEvent> downs_;
    std::vector<FingerEvent> ups_;
    std::vector<FingerEvent> drags_;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

TEST_F(SdlInputTest, MouseIsFingerZeroWithTheOriginBottomLeft) {
    send({mouse(SDL_MOUSEBUTTONDOWN, 100, 700)});
    send({mouse(SDL_MOUSEMOTION, 130, 680)});
    send({mouse(SDL_MOUSEBUTTONUP, 130, 680)});
    ASSERT_EQ(downs_.size(), 1u);
    EXPECT_EQ(downs_[0].finger, 0);
    // Window y runs down and engine y runs up: 768 - 700 = 68. The later move from y 700 to 680 is
    // for the same reason a drag of +20.
    EXPECT_EQ(downs_[0].position, (Vec2{100, 68}));
    ASSERT_EQ(drags_.size(), 1u);
    EXPECT_EQ(drags_[0].delta, (Vec2{30, 20}));
    ASSERT_EQ(ups_.size(), 1u);
}

TEST_F(SdlInputTest, HighDensityDisplayScalesWindowCoordinatesToPixels) {
    input_.setPixelScale(2, 2);
    send({mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    ASSERT_EQ(downs_.size(), 1u);
    // Scaling comes before the flip: 100 becomes 200 on both axes, then y is 768 - 200 = 568.
    EXPECT_EQ(downs_[0].position, (Vec2{200, 568}));
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    // SDL can send such mouse events beside the touch itself; if they were taken, one touch would
    // count as two fingers.
    send({mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEMOTION, 20, 20, SDL_TOUCH_MOUSEID),
          mouse(SDL_MOUSEBUTTONUP, 20, 20, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(downs_.empty());
    EXPECT_TRUE(ups_.empty());
}

TEST_F(SdlInputTest, EachTouchFingerIsAFingerOfItsOwnAndIdsAreReused) {
    send({finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f)});
    ASSERT_EQ(downs_.size(), 2u);
    EXPECT_EQ(downs_[0].finger, 1);
    EXPECT_EQ(downs_[1].finger, 2);
    // 0.25 of 1024 is 256, and half of 768 is 384. Moving from 0.5 up to 0.25 below is then a
    // quarter of the height, 192.
    EXPECT_EQ(downs_[0].position, (Vec2{256, 384}));
    send({finger(SDL_FINGERMOTION, 1002, 0.75f, 0.25f)});
    ASSERT_EQ(drags_.size(), 1u);
    EXPECT_EQ(drags_[0].finger, 2);
    EXPECT_EQ(drags_[0].delta, (Vec2{0, 192}));
    // The release is handled first, which frees finger 1 for the new touch in the same batch;
    // finger 2 stays with 1002.
    send({finger(SDL_FINGERUP, 1001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f)});
    ASSERT_EQ(downs_.size(), 3u);
    EXPECT_EQ(downs_[2].finger, 1);
    EXPECT_EQ(engine_.touch().fingersDown().size(), 2u);
}

TEST_F(SdlInputTest, FocusLossOrMinimisingLiftsEveryFingerAndLateReleasesAreIgnored) {
    // The second round reuses the mouse and touch id 5, so its two releases also show that input
    // still works after the first round lifted everything.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        downs_.clear();
        ups_.clear();
        send({mouse(SDL_MOUSEBUTTONDOWN, 100, 100), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
        send({windowEvent(what)});
        EXPECT_EQ(ups_.size(), 2u);
        EXPECT_TRUE(engine_.touch().fingersDown().empty());
        send({mouse(SDL_MOUSEMOTION, 300, 300), mouse(SDL_MOUSEBUTTONUP, 300, 300),
              finger(SDL_FINGERUP, 5, 0.1f, 0.1f)});
        // Still two: the late releases belong to fingers already lifted and must not be raised
        // twice.
        EXPECT_EQ(ups_.size(), 2u);
        EXPECT_TRUE(drags_.empty());
    }
}

TEST_F(SdlInputTest, KeysReachTheEngineAndEscapeOrAndroidBackIsTheBackKey) {
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        send({key(SDL_KEYDOWN, back)});
        EXPECT_TRUE(engine_.input().getKeyDown(Key::Back));
        send({key(SDL_KEYUP, back)});
        EXPECT_TRUE(engine_.input().getKeyUp(Key::Back));
    }
    send({key(SDL_KEYDOWN, SDLK_f), key(SDL_KEYDOWN, SDLK_3), key(SDL_KEYDOWN, SDLK_F11)});
    EXPECT_TRUE(engine_.input().getKeyDown(Key::F));
    EXPECT_TRUE(engine_.input().getKeyDown(Key::Num3));
    EXPECT_TRUE(engine_.input().getKeyDown(Key::F11));
    // F was never released, so this is the repeat SDL sends for a held key.
    send({key(SDL_KEYDOWN, SDLK_f, true)});
    EXPECT_FALSE(engine_.input().getKeyDown(Key::F)) << "a held key's repeats are not new presses";
    for (const SDL_Keycode code : {SDLK_TAB, SDLK_LSHIFT, SDLK_RSHIFT}) {
        EXPECT_TRUE(SdlInput::keyOf(code)) << "Tab and Shift+Tab move the keys' focus";
    }
    EXPECT_FALSE(SdlInput::keyOf(SDLK_CAPSLOCK));
}

TEST_F(SdlInputTest, PressAndReleaseOnAButtonClicksItAndNeverReachesTheBoard) {
    int clicks = 0;
    addButton(*ui_, "next", {0, 0}, &clicks);
    send({mouse(SDL_MOUSEBUTTONDOWN, 512, 384)});
    // The pointer moves 18 pixels across and 6 down but stays on the button, so the release still
    // counts as a click.
    send({mouse(SDL_MOUSEMOTION, 530, 390)});
    send({mouse(SDL_MOUSEBUTTONUP, 530, 390)});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(downs_.empty());
    EXPECT_TRUE(drags_.empty());
    EXPECT_TRUE(ups_.empty());
}

TEST_F(SdlInputTest, ReleasingElsewhereDoesNotClick) {
    int clicks = 0;
    addButton(*ui_, "next", {0, 0}, &clicks);
    send({mouse(SDL_MOUSEBUTTONDOWN, 512, 384)});
    send({mouse(SDL_MOUSEBUTTONUP, 900, 100)});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ups_.empty()) << "the press was the button's, so is its release";
}

TEST_F(SdlInputTest, TheTopmostOfOverlappingControlsTakesThePress) {
    int under = 0;
    int over = 0;
    addButton(*ui_, "under", {0, 0}, &under);
    addButton(*ui_, "over", {40, 0}, &over);
    // The point is 18 pixels right of the centre. At one canvas unit a pixel, the first button
    // reaches from -50 to 50 and the second from -10 to 90, so both cover it and the later-added
    // one wins.
    send({mouse(SDL_MOUSEBUTTONDOWN, 530, 384), mouse(SDL_MOUSEBUTTONUP, 530, 384)});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(SdlInputTest, FadeGroupsDecideWhetherControlsTakeAndAnswerPresses) {
    int clicks = 0;
    SceneObject& panel = ui_->createChild("panel");
    FadeGroup& fade = panel.addComponent<FadeGroup>();
    addButton(panel, "next", {0, 0}, &clicks);

    fade.interactable = false;  // still in the way, but deaf
    send({mouse(SDL_MOUSEBUTTONDOWN, 512, 384), mouse(SDL_MOUSEBUTTONUP, 512, 384)});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(downs_.empty());

    fade.blocksRaycasts = false;  // touches pass through to the board
    send({mouse(SDL_MOUSEBUTTONDOWN, 512, 384), mouse(SDL_MOUSEBUTTONUP, 512, 384)});
    EXPECT_EQ(clicks, 0);
    // The one press counted is the second tap's; the first was swallowed by the panel.
    EXPECT_EQ(downs_.size(), 1u);
}

TEST_F(SdlInputTest, ToggleFlipsOnClickAndInactiveControlsTakeNothing) {
    SceneObject& object = ui_->createChild("useParticles");
    Toggle& toggle = object.addComponent<Toggle>();
    send({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(toggle.isOn());
    object.setActive(false);
    send({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    // Only the tap on the inactive toggle got through; the earlier one was the toggle's own.
    EXPECT_EQ(downs_.size(), 1u);
}

TEST_F(SdlInputTest, ImmediateGuiButtonGetsTheClickAndTheBoardDoesNot) {
    ImmediateGui& gui = engine_.gui();
    // This first pass makes the button's place known, so that the press handled next can be
    // matched to it.
    gui.beginPass();
    gui.button({10, 10, 100, 40}, "Show ad");
    gui.endPass();
    // Events come in before the frame's GUI pass, which then sees the click.
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
    // Events go straight to handle because send would run a frame before the pass that is to
    // report the click.
    input_.handle(mouse(SDL_MOUSEBUTTONUP, 30, 25));
    gui.beginPass();
    EXPECT_TRUE(gui.button({10, 10, 100, 40}, "Show ad"));
    gui.endPass();
    // Running a frame gives a press that had slipped past the GUI its chance to be raised, so the
    // empty list below means something.
    engine_.frame(1.0f / 60);
    EXPECT_TRUE(downs_.empty());
}

}  // namespace
}  // namespace tam
