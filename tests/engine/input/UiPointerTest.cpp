#include "engine/input/UiPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace tam::test {
namespace {

// Two buttons that answer presses, one that is locked, one switched off, the shade behind a form (a
// button with nothing to do) with a lid drawn over its right half, and the board around them. Every
// press the pointer announces, every click and every finger that reaches the board is written down.
class UiPointerTest : public EngineFixture {
  protected:
    UiPointerTest() {
        SceneObject& ui = scene.create("ui");
        ui.addComponent<Canvas>();
        go_ = &button(ui, "go", {-200, 0});
        stop_ = &button(ui, "stop", {200, 0});
        shade_ = &ui.createChild("shade").addComponent<Button>();
        shade_->object().node().localPosition = {0, 250, 0};
        lid_ = &button(ui, "lid", {100, 250});
        locked_ = &button(ui, "locked", {-200, -250});
        locked_->interactable = false;
        button(ui, "off", {200, -250}).setEnabled(false);
        start();
        subscriptions_.push_back(pointer().Pressed.subscribe(
            [this](UiPointer&, const EventArgs<Component*>& e) { announced_.push_back(e.Value); }));
        const auto onBoard = [this](char kind) {
            return [this, kind](TouchService&, const FingerEvent& e) {
                board_ += kind + std::to_string(e.finger);
            };
        };
        subscriptions_.push_back(engine.touch().FingerDown.subscribe(onBoard('d')));
        subscriptions_.push_back(engine.touch().Drag.subscribe(onBoard('m')));
        subscriptions_.push_back(engine.touch().FingerUp.subscribe(onBoard('u')));
    }

    Button& button(SceneObject& ui, const std::string& name, Vec3 at) {
        SceneObject& object = ui.createChild(name);
        object.node().localPosition = at;
        Button& made = object.addComponent<Button>();
        subscriptions_.push_back(
            made.Clicked.subscribe([this, name](Button&, const NoArgs&) { clicks_ += name; }));
        return made;
    }

    UiPointer& pointer() { return engine.pointer(); }
    static Vec2 on(const Button& control) {
        return Canvas::of(control.object())->screenPosition(control.object());
    }
    static bool looksPressed(const Button& control) {
        return control.object().node().localScale.x < 1;
    }

    static constexpr Vec2 kBoard{900, 700};
    Button* go_ = nullptr;
    Button* stop_ = nullptr;
    Button* shade_ = nullptr;
    Button* lid_ = nullptr;
    Button* locked_ = nullptr;
    std::vector<Component*> announced_;
    std::string clicks_;
    std::string board_;                        // 'd'own, 'm'ove, 'u'p and the finger, in order
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

// Only the control that was pressed can be clicked, and only by lifting the finger over it;
// wherever the finger comes up, the pressed control is back at rest and nothing is held.
TEST_F(UiPointerTest, OnlyAReleaseOverThePressedControlClicksIt) {
    const struct {
        const char* where;
        const Button* over;  // none: the board
        const char* clicks;
    } cases[] = {
        {"over the same control", go_, "go"},
        {"over another control", stop_, ""},
        {"over the board", nullptr, ""},
    };
    for (const auto& c : cases) {
        clicks_.clear();
        EXPECT_TRUE(pointer().press(0, on(*go_))) << c.where;
        EXPECT_TRUE(looksPressed(*go_)) << c.where;
        EXPECT_TRUE(pointer().release(0, c.over ? on(*c.over) : kBoard)) << c.where;
        frames();
        EXPECT_EQ(clicks_, c.clicks) << c.where;
        EXPECT_FALSE(looksPressed(*go_)) << c.where;
        EXPECT_FALSE(looksPressed(*stop_)) << c.where;
        EXPECT_FALSE(pointer().holdsControl(*go_)) << c.where;
    }
    EXPECT_EQ(board_, "") << "a press a control took never reaches the board";
}

// A control with something to do is announced and looks pressed, the topmost where two lie
// under the finger, up to the very edge of its touch area; the shade, a locked button and the
// board are announced as no control and nothing on the screen changes. A switched-off button
// is no control at all: the press is the board's.
TEST_F(UiPointerTest, APressIsAnnouncedWithItsControlOnlyWhenTheControlAnswers) {
    const Vec2 stopCorner = on(*stop_) + Vec2{stop_->size.x / 2, stop_->size.y / 2};
    pointer().press(0, on(*go_));
    pointer().press(1, on(*shade_));
    pointer().press(2, kBoard);
    pointer().press(3, on(*locked_));
    pointer().press(4, on(*shade_) + Vec2{50, 0});
    pointer().press(5, stopCorner);
    pointer().press(6, on(*go_) + Vec2{400, -250});  // where the switched-off button lies
    frames();
    EXPECT_EQ(announced_,
              (std::vector<Component*>{go_, nullptr, nullptr, nullptr, lid_, stop_, nullptr}));
    EXPECT_TRUE(looksPressed(*go_));
    EXPECT_FALSE(looksPressed(*shade_));
    EXPECT_FALSE(looksPressed(*locked_));
    EXPECT_EQ(board_, "d2d6");
}

// A control drawn larger takes presses over all of its picture: the touch area is scaled with it.
TEST_F(UiPointerTest, TheTouchAreaGrowsWithTheControl) {
    go_->object().node().localScale = {2, 2, 1};
    const Vec2 beyondTheUnscaledArea = on(*go_) + Vec2{go_->size.x * 0.75f, 0};
    EXPECT_TRUE(pointer().press(0, beyondTheUnscaledArea));
    pointer().release(0, beyondTheUnscaledArea);
    EXPECT_EQ(clicks_, "go");
}

// A finger that a control holds stays with it: its moves and a second press of it go nowhere,
// and once it is lifted the same finger reaches the board again.
TEST_F(UiPointerTest, AHeldFingerStaysWithItsControlUntilItIsLifted) {
    pointer().press(0, on(*go_));
    pointer().moveTo(0, kBoard);
    frames();
    EXPECT_TRUE(pointer().press(0, kBoard));
    frames();
    EXPECT_EQ(announced_.size(), 1u);
    pointer().release(0, on(*go_));
    frames();
    EXPECT_EQ(clicks_, "go");
    EXPECT_EQ(board_, "");
    EXPECT_FALSE(pointer().holds(0));

    EXPECT_FALSE(pointer().press(0, kBoard));
    frames();
    pointer().moveTo(0, {800, 600});
    frames();
    EXPECT_FALSE(pointer().release(0, {800, 600}));
    frames();
    EXPECT_EQ(board_, "d0m0u0");
}

// Focus lost: the board's fingers come up, the held control is at rest and a later release
// of its finger clicks nothing.
TEST_F(UiPointerTest, ReleasingEverythingForgetsTheHoldsWithoutAClick) {
    pointer().press(0, on(*go_));
    pointer().press(1, kBoard);
    frames();
    pointer().releaseAll();
    frames();
    EXPECT_FALSE(looksPressed(*go_));
    EXPECT_FALSE(pointer().holds(0));
    EXPECT_EQ(board_, "d1u1");
    EXPECT_FALSE(pointer().release(0, on(*go_)));
    EXPECT_EQ(clicks_, "");
}

// The immediate-mode GUI is drawn over the canvas, its last button on top: that button holds
// the press, and clicks only when the finger comes up inside it.
TEST_F(UiPointerTest, TheTopmostGuiButtonHoldsThePressAndClicksOnlyOverItself) {
    ImmediateGui& gui = engine.gui();
    const Rect below{10, 10, 100, 40};
    const Rect above{50, 20, 100, 40};
    const auto guiPass = [&] {
        gui.beginPass();
        const bool belowClicked = gui.button(below, "below");
        const bool aboveClicked = gui.button(above, "above");
        gui.endPass();
        return std::string(belowClicked ? "below" : "") + (aboveClicked ? "above" : "");
    };
    const auto screen = [this](Vec2 topLeft) {
        return Vec2{topLeft.x, engine.screenSize().y - topLeft.y};
    };
    guiPass();

    EXPECT_TRUE(pointer().press(0, screen({60, 30})));
    EXPECT_EQ(announced_, (std::vector<Component*>{nullptr}));
    EXPECT_TRUE(pointer().release(0, screen({140, 50})));
    EXPECT_EQ(guiPass(), "above") << "up inside the button on top, outside the one below";

    pointer().press(0, screen({60, 30}));
    pointer().release(0, screen({300, 300}));
    EXPECT_EQ(guiPass(), "") << "up outside: no click";
    pointer().press(0, screen({20, 20}));
    pointer().release(0, screen({140, 50}));
    EXPECT_EQ(guiPass(), "") << "down on one button and up on another: no click";
    EXPECT_EQ(board_, "");
}

}  // namespace
}  // namespace tam::test
