/*
 * Drives the keyboard focus through whole engine frames and checks three outcomes: which control
 * has the focus, whether the ring is drawn and what got pressed. The fixture builds one screen
 * with a closed form and a board, and the tests send keys through the engine's input or touches
 * through its pointer. The board takes part only after providerOn, so the tests without it see the
 * screen's controls alone. Clicks and calls to the board are logged in order, and the tests
 * compare those logs.
 */
#include "engine/input/KeyboardFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusProvider.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/OverlayStack.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace tam::test {
namespace {

// A form that opens over the screen and closes on the back key.
class TestForm : public Component, public Overlay {
  public:
    TAM_COMPONENT(TestForm)
    void open() {
        object().setActive(true);
        OverlayStack::opened(*this);
    }
    bool closesOnBack() const override { return true; }
    // Undoes both halves of open: the object is switched off and the form leaves the overlay
    // stack. With only the first half done, the stack would still count a form that nobody can
    // see.
    void closeOnBack() override {
        object().setActive(false);
        OverlayStack::closed(*this);
    }
};

// A board with stops of its own; while `carrying` it holds the keys, as a carried piece does.
class TestBoard : public Component, public FocusProvider {
  public:
    TAM_COMPONENT(TestBoard)
    void appendFocusStops(std::vector<SceneObject*>& stops) override {
        // The list depends on carrying at the moment of the call, so setting the flag swaps the
        // board's stops without registering the provider again.
        for (SceneObject* stop : carrying ? slots : pieces) {
            stops.push_back(stop);
        }
    }
    void activateFocusStop(SceneObject& stop, Key key) override {
        // Only Space is told apart; whatever other key arrives is logged as "press", so Enter on
        // piece1 gives "press piece1".
        calls.push_back((key == Key::Space ? "space " : "press ") + stop.name());
    }
    bool holdsKeys() const override { return carrying; }
    void focusMovedTo(SceneObject& stop) override { calls.push_back("over " + stop.name()); }
    // Clearing carrying makes holdsKeys false from here on, which is why the next back press is no
    // longer the board's.
    void putBack() override {
        calls.push_back("put back");
        carrying = false;
    }

    std::vector<SceneObject*> pieces;
    std::vector<SceneObject*> slots;
    bool carrying = false;
    std::vector<std::string> calls;
};

// A screen of six buttons in two rows (canvas units from the screen centre, y up):
//
//   a(-200, 100)  b(0, 100)  c(200, 100)
//   d(-200,-100)  e(0,-100)  f(200,-100)
//
// with a toggle g below them, a shade button that has nothing to do, a button that is not drawn
// (a hidden shortcut) and a form (closed) with two buttons of its own.
class KeyboardFocusTest : public EngineFixture {
  protected:
    // Everything is built before start, and one round of frames runs so that the tests begin on a
    // screen that has already been updated. The pointers kept here refer to objects of the scene.
    KeyboardFocusTest() {
        SceneObject& canvas = scene.create("canvas");
        canvas.addComponent<Canvas>();
        shade = &button(canvas, "shade", {0, 0}, false);
        // Placed above the grid and given a click handler, so being undrawn is the one thing that
        // keeps it from being the first stop.
        button(canvas, "secret", {0, 300}, true, false);
        for (const auto& [name, x, y] : kGrid) {
            button(canvas, name, {x, y}, true);
        }
        SceneObject& g = canvas.createChild("g");
        g.node().localPosition = {0, -250, 0};
        g.addComponent<Toggle>();
        g.addComponent<UiImage>();
        SceneObject& formObject = canvas.createChild("form");
        form = &formObject.addComponent<TestForm>();
        button(formObject, "yes", {-100, 0}, true);
        button(formObject, "no", {100, 0}, true);
        formObject.setActive(false);
        SceneObject& boardObject = canvas.createChild("board");
        board = &boardObject.addComponent<TestBoard>();
        // The first letter sorts the stops: "piece1" goes to pieces, "slot1" to slots. The slots
        // are then moved to x = -300 and x = 300, so that Left and Right each have one to reach.
        for (const char* name : {"piece1", "piece2", "slot1", "slot2"}) {
            SceneObject& stop = boardObject.createChild(name);
            stop.addComponent<UiImage>().size = {40, 40};
            (name[0] == 'p' ? board->pieces : board->slots).push_back(&stop);
        }
        board->slots[0]->node().localPosition = {-300, 0, 0};
        board->slots[1]->node().localPosition = {300, 0, 0};
        start();
        frames();
    }

    // The two flags make the cases the focus must tell apart. Without answers nobody listens to
    // Clicked, so the button has nothing to do; without drawn it has a size but no image.
    SceneObject& button(SceneObject& parent, const std::string& name, Vec2 at, bool answers,
                        bool drawn = true) {
        SceneObject& object = parent.createChild(name);
        object.node().localPosition = {at.x, at.y, 0};
        auto& control = object.addComponent<Button>();
        control.size = {120, 80};
        if (drawn) {
            object.addComponent<UiImage>().size = control.size;
        }
        if (answers) {
            // The handler refers to the scene object, not to a copy of its name, so the object
            // must outlive the subscription kept in clicks_.
            clicks_.push_back(control.Clicked.subscribe(
                [this, &object](Button&, const NoArgs&) { clicked.push_back(object.name()); }));
        }
        return object;
    }

    // Taps a key: down for one round of frames, then up for another. The second round is needed
    // because a key that is still held does not go down again, so two taps in a row would count as
    // one. Shift goes down first and is seen in the same frame as the key; releasing it when it
    // was never pressed does nothing.
    void key(Key key, bool withShift = false) {
        if (withShift) {
            engine.input().press(Key::Shift);
        }
        engine.input().press(key);
        frames();
        engine.input().release(key);
        engine.input().release(Key::Shift);
        frames();
    }
    std::string focused() {
        const SceneObject* object = engine.focus().focused();
        return object ? object->name() : "none";
    }
    // Where the ring stands: the number of bars drawn this frame.
    std::size_t ringBars() {
        // Counts every filled rectangle the immediate GUI was given, so it measures the ring only
        // while nothing else on this screen draws fills.
        std::size_t bars = 0;
        for (std::size_t i = 0; i < engine.gui().commandCount(); ++i) {
            bars += engine.gui().commands()[i].kind == ImmediateGui::Kind::Fill ? 1U : 0U;
        }
        return bars;
    }
    // Left to the tests to call, because the board's stops come before the screen's and would
    // change which stop is first.
    void providerOn() { engine.focus().addProvider(*board); }

    // Listed row by row from the top, since y points up: this is the reading order Tab is expected
    // to follow.
    static constexpr struct {
        const char* name;
        float x;
        float y;
    } kGrid[] = {{"a", -200, 100},  {"b", 0, 100},  {"c", 200, 100},
                 {"d", -200, -100}, {"e", 0, -100}, {"f", 200, -100}};

    SceneObject* shade;
    TestForm* form;
    TestBoard* board;
    std::vector<std::string> clicked;

  private:
    std::vector<Subscription> clicks_;
};

TEST_F(KeyboardFocusTest, TabGoesInReadingOrderAndRoundAndShiftTabBack) {
    EXPECT_EQ(ringBars(), 0u) << "no ring before a key";
    key(Key::Tab);
    EXPECT_EQ(focused(), "a") << "the first key shows the ring on the first stop";
    EXPECT_EQ(ringBars(), 12u) << "three bands of four bars";
    std::vector<std::string> order;
    // There are seven stops, so eight taps from a go through b to g, wrap to a and end on b. The
    // two Shift+Tab taps below then go to a and, past the start, to g.
    for (int i = 0; i < 8; ++i) {
        key(Key::Tab);
        order.push_back(focused());
    }
    const std::vector<std::string> expected{"b", "c", "d", "e", "f", "g", "a", "b"};
    EXPECT_EQ(order, expected) << "the shade, the hidden button and the closed form are no stops";
    key(Key::Tab, true);
    key(Key::Tab, true);
    EXPECT_EQ(focused(), "g") << "Shift+Tab goes back round";
}

// Where no stop lies in the arrow's direction the focus stays put: c has nothing to its right, and
// above a there is only the undrawn button.
TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestStopThatWay) {
    const struct {
        const char* from;
        Key key;
        const char* to;
    } cases[] = {{"a", Key::Right, "b"}, {"b", Key::Down, "e"}, {"e", Key::Left, "d"},
                 {"d", Key::Up, "a"},    {"e", Key::Down, "g"}, {"c", Key::Right, "c"},
                 {"a", Key::Up, "a"},    {"g", Key::Up, "e"}};
    // The first key merely shows the ring. Without this tap the first row's arrow would be spent
    // on that and the focus would stay on a.
    key(Key::Tab);
    for (const auto& c : cases) {
        // Setting the focus by hand keeps the rows independent of where the previous one ended.
        engine.focus().focus(scene.find(c.from));
        key(c.key);
        EXPECT_EQ(focused(), c.to) << "from " << c.from;
    }
}

TEST_F(KeyboardFocusTest, EnterOrSpacePressesTheFocusedControlOnceTheRingShows) {
    key(Key::Tab);
    key(Key::Enter);
    key(Key::Right);
    key(Key::Space);
    EXPECT_EQ(clicked, (std::vector<std::string>{"a", "b"}));
    // g is a Toggle, not a Button, so its own state shows the press instead of the click log.
    engine.focus().focus(scene.find("g"));
    key(Key::Space);
    EXPECT_TRUE(scene.find("g")->getComponent<Toggle>()->isOn());
}

// The pressed control takes the focus (so that a handler of many buttons reads which one was
// pressed), and the ring hides; the next key shows it there, and only the one after acts.
TEST_F(KeyboardFocusTest, APointerPressMovesTheFocusAndHidesTheRing) {
    key(Key::Tab);
    // The pointer works in screen coordinates while the grid is in canvas units, so the canvas
    // converts the position.
    const Vec2 onE = scene.find("canvas")->getComponent<Canvas>()->screenPosition(*scene.find("e"));
    engine.pointer().press(0, onE);
    frames();
    EXPECT_EQ(focused(), "e");
    EXPECT_EQ(ringBars(), 0u);
    engine.pointer().release(0, onE);
    frames();
    EXPECT_EQ(clicked, std::vector<std::string>{"e"});
    key(Key::Enter);
    EXPECT_EQ(clicked, std::vector<std::string>{"e"}) << "the first key only shows the ring";
    EXPECT_EQ(ringBars(), 12u);
    key(Key::Enter);
    EXPECT_EQ(clicked, (std::vector<std::string>{"e", "e"}));
}

// With the provider on, the order is piece1, piece2, a, which is why three taps reach a.
TEST_F(KeyboardFocusTest, AnOpenFormHasTheOnlyStopsAndTheBoardsComeFirstWithNothingOpen) {
    providerOn();
    key(Key::Tab);
    EXPECT_EQ(focused(), "piece1");
    key(Key::Tab);
    key(Key::Tab);
    EXPECT_EQ(focused(), "a") << "the screen's controls after the board's stops";
    form->open();
    frames();
    EXPECT_EQ(ringBars(), 0u) << "no ring on a control under the form";
    key(Key::Tab);
    EXPECT_EQ(focused(), "yes");
    key(Key::Tab);
    key(Key::Tab);
    EXPECT_EQ(focused(), "yes") << "round the form's two buttons";
    // Puts the focus on a stop the open form covers. Enter must then move to the form's first
    // button and leave the board's log empty.
    engine.focus().focus(board->pieces[0]);
    key(Key::Enter);
    EXPECT_EQ(focused(), "yes") << "a piece under the form is not pressed";
    EXPECT_TRUE(board->calls.empty());
}

// While the board holds the keys (a piece carried), the arrows go over its slots, each move is
// reported, Enter goes to the board and the back key only puts the piece back.
TEST_F(KeyboardFocusTest, ABoardHoldingTheKeysHasTheOnlyStopsAndTakesTheBackKey) {
    providerOn();
    key(Key::Tab);
    key(Key::Enter);
    EXPECT_EQ(board->calls, std::vector<std::string>{"press piece1"});
    // The focus is still on piece1, which is no longer a stop. Left from there reaches slot1 at x
    // = -300, and Right goes on to slot2 at x = 300.
    board->carrying = true;
    key(Key::Left);
    key(Key::Right);
    key(Key::Space);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"press piece1", "over slot1", "over slot2",
                                                      "space slot2"}));
    // Pressed by hand instead of through key, so that the back press can be asked for while the
    // key is still down.
    engine.input().press(Key::Back);
    frames();
    EXPECT_EQ(board->calls.back(), "put back");
    EXPECT_EQ(OverlayStack::takeBackPress(), OverlayStack::BackPress::None)
        << "nothing else hears that back press";
    // The key has to come up first, or the second press would be a repeat and not a new back
    // press.
    engine.input().release(Key::Back);
    frames();
    engine.input().press(Key::Back);
    frames();
    EXPECT_EQ(OverlayStack::takeBackPress(), OverlayStack::BackPress::Free)
        << "with nothing carried it is the back key again";
}

TEST_F(KeyboardFocusTest, KeysBangedTogetherActOneAtATime) {
    key(Key::Tab);
    // All six keys go down before a single frame runs. Enter and Space would both press a, and Tab
    // or an arrow would move on, so one click with the focus still on a shows that only one key
    // acted.
    for (const Key k : {Key::Enter, Key::Space, Key::Tab, Key::Right, Key::Down, Key::Back}) {
        engine.input().press(k);
    }
    frames();
    EXPECT_EQ(clicked, std::vector<std::string>{"a"}) << "one press, no move";
    EXPECT_EQ(focused(), "a");
    frames(30);
    EXPECT_EQ(clicked, std::vector<std::string>{"a"}) << "held keys act once";
}

TEST_F(KeyboardFocusTest, AStopThatGoesTakesTheRingWithItAndTheNextKeyFindsAnother) {
    key(Key::Tab);
    // The focused stop itself is switched off, which leaves b as the first stop for the Enter
    // below.
    scene.find("a")->setActive(false);
    frames();
    EXPECT_EQ(ringBars(), 0u);
    key(Key::Enter);
    EXPECT_EQ(focused(), "b") << "Enter with nothing to press moves to the first stop";
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace tam::test
