/*
 * Checks how a Button and a Toggle pass a press on to what is bound to them. The fixture registers
 * Lamp's operations by name and builds a lamp and two controls under one canvas; each test then
 * binds controls to "Lamp.Method" names and clicks. Lamp writes its calls as text into one list,
 * so a single comparison covers which handlers ran, in what order and with which argument.
 * Bindings that fail are read from the logged error lines, as no exception leaves click().
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/EngineFixture.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

namespace tam::test {
namespace {

// A component that screens bind to: a plain operation, one with a flag and one with a number.
class Lamp : public Behaviour {
  public:
    TAM_COMPONENT(Lamp)
    void OnPress() { calls.push_back("OnPress"); }
    // One handler for many controls: it asks which one was pressed.
    void WhoPressed() {
        // Read while the handler runs, so the list records who had the focus at that moment and
        // not after the click. Without a focused control it records "nobody".
        const SceneObject* focused = Engine::current().focusedControl.get();
        calls.push_back(focused ? focused->name() : "nobody");
    }
    void SwitchLight(bool on) { calls.push_back(on ? "SwitchLight on" : "SwitchLight off"); }
    void LevelChosen(int level) { calls.push_back("LevelChosen " + std::to_string(level)); }
    // Throws so that a test can see the failure become an error line while later bindings still
    // run.
    void Fail() { throw std::runtime_error("fuse blown"); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class ScreenControls : public EngineFixture {
  protected:
    ScreenControls() {
        // A binding finds an operation by component type, a dot and the name given here, so these
        // strings must match the ones the tests pass to to().
        ComponentRegistry::instance()
            .add<Lamp>()
            .op("OnPress", &Lamp::OnPress)
            .op("WhoPressed", &Lamp::WhoPressed)
            .op("SwitchLight", &Lamp::SwitchLight)
            .op("LevelChosen", &Lamp::LevelChosen)
            .op("Fail", &Lamp::Fail);
        lamp = &scene.create("lamp").addComponent<Lamp>();
        SceneObject& canvas = scene.create("canvas");
        button = &canvas.createChild("next").addComponent<Button>();
        toggle = &canvas.createChild("sound").addComponent<Toggle>();
        start();
    }
    // Without an argument the binding carries a null Json, and a toggle then passes its new state;
    // a given argument is passed instead of that state.
    Binding to(const std::string& method, Json argument = Json()) {
        return {Ref<SceneObject>(&lamp->object()), method, std::move(argument)};
    }

    // Plain pointers into the scene, which owns the components. They must not be used once their
    // object is destroyed.
    Lamp* lamp;
    Button* button;
    Toggle* toggle;
};

TEST_F(ScreenControls, ButtonCallsItsBindingsThenItsCodeHandlers) {
    button->onClick = {to("Lamp.OnPress"), to("Lamp.LevelChosen", 3)};
    const Subscription clicking = button->Clicked.subscribe(
        [&](Button&, const NoArgs&) { lamp->calls.push_back("Clicked"); });
    // Bindings run in list order, and the code subscribed to Clicked comes after them.
    button->click();
    EXPECT_EQ(lamp->calls, (Calls{"OnPress", "LevelChosen 3", "Clicked"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(ScreenControls, ButtonThatCannotBePressedCallsNobody) {
    button->onClick = {to("Lamp.OnPress")};
    // Three ways to stop a press, tried one at a time. The first two are undone before the next,
    // so each click is blocked by a single cause. The second switches off the parent canvas, not
    // the button, to show that an inactive parent is enough.
    button->interactable = false;
    button->click();
    button->interactable = true;
    button->object().node().parent()->object().setActive(false);
    button->click();
    button->object().node().parent()->object().setActive(true);
    button->setEnabled(false);
    button->click();
    EXPECT_TRUE(lamp->calls.empty());
}

TEST_F(ScreenControls, BrokenBindingsAreErrorLinesAndTheOthersStillRun) {
    Binding gone = to("Lamp.OnPress");
    gone.target = nullptr;
    // Six bindings fail, each in its own way, and the last one works: a handler that throws, an
    // unknown operation, a component the lamp does not have, no target, a name without a dot, and
    // text where an int is needed. A name without a dot is reported as having no target, although
    // its target is set.
    button->onClick = {to("Lamp.Fail"),       to("Lamp.Nope"),
                       to("Battery.OnPress"), gone,
                       to("NoDot"),           to("Lamp.LevelChosen", "three"),
                       to("Lamp.OnPress")};
    button->click();
    EXPECT_EQ(lamp->calls, (Calls{"OnPress"}));
    const Calls lines = errors();
    // Stops the test on a wrong count, since the lines below index up to lines[5].
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(
        Calls(lines.begin(), lines.begin() + 5),
        (Calls{"handler Lamp.Fail failed on /lamp: fuse blown",
               "handler Lamp.Nope not found on /lamp", "handler Battery.OnPress not found on /lamp",
               "handler Lamp.OnPress has no target", "handler NoDot has no target"}));
    // Only the start is compared, because the rest is the wording of the conversion error.
    EXPECT_TRUE(lines[5].starts_with("handler Lamp.LevelChosen failed on /lamp: ")) << lines[5];
}

TEST_F(ScreenControls, BindingToADestroyedObjectReadsNone) {
    button->onClick = {to("Lamp.OnPress")};
    // From here on lamp must not be read, so the test looks at the error lines alone. The
    // binding's Ref reads as none once the object is gone, which gives the same message as a null
    // target.
    engine.destroy(lamp->object());
    frames();
    button->click();
    EXPECT_EQ(errors(), (Calls{"handler Lamp.OnPress has no target"}));
}

TEST_F(ScreenControls, ToggleCallsItsBindingsWithTheNewStateOnRealChangesOnly) {
    toggle->onValueChanged = {to("Lamp.SwitchLight"), to("Lamp.LevelChosen", 9)};
    std::vector<bool> heard;
    const Subscription listening = toggle->ValueChanged.subscribe(
        [&](Toggle&, const EventArgs<bool>& args) { heard.push_back(args.Value); });
    // The state goes off to on (heard), stays on (silent), goes off without notice (silent), then
    // on (heard) and off (heard). That makes three notices, each reaching both bindings: six
    // calls, with true, true, false in heard.
    toggle->click();
    toggle->setIsOn(true);
    toggle->setIsOnWithoutNotify(false);
    toggle->click();
    toggle->setIsOn(false);
    EXPECT_EQ(lamp->calls, (Calls{"SwitchLight on", "LevelChosen 9", "SwitchLight on",
                                  "LevelChosen 9", "SwitchLight off", "LevelChosen 9"}));
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(toggle->isOn());
    toggle->interactable = false;
    toggle->click();
    EXPECT_FALSE(toggle->isOn());
}

// The control pressed has the input focus before its handlers run, whichever was pressed before.
TEST_F(ScreenControls, APressGivesTheControlTheFocusBeforeItsHandlersRun) {
    button->onClick.push_back(to("Lamp.WhoPressed"));
    toggle->onValueChanged.push_back(to("Lamp.WhoPressed"));
    button->click();
    toggle->click();
    button->click();
    EXPECT_EQ(lamp->calls, (Calls{"next", "sound", "next"}));
    button->interactable = false;
    // Moves the focus away from the button, which was pressed last. Otherwise the focus would
    // already be on the button and its dead click would prove nothing.
    toggle->click();
    button->click();
    EXPECT_EQ(engine.focusedControl.get(), &toggle->object()) << "a dead button takes no focus";
}

}  // namespace
}  // namespace tam::test
