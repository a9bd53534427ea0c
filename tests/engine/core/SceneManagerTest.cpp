/*
 * Checks how the scene manager turns load requests into scene changes. A request only notes which
 * scene is wanted; the engine carries it out at the end of the frame through the loader that the
 * fixture installs. Recorders in the built scenes write their hooks to the fixture's journal,
 * which shows the order of teardown and wake-up. Failed requests must leave an error in the log
 * and the running scene untouched.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace tam::test {
namespace {

using Journal = std::vector<std::string>;

// A build list of three scenes that a loader builds in code, each with one recorder named
// after the scene; "Broken" cannot be built.
class SceneSwitch : public EngineFixture {
  protected:
    SceneSwitch() {
        // The list and the loader have to be in place before the first build below. A scene's
        // position in this list is its build index: MainMenu 0, Scene1 1, Broken 2.
        engine.scenes().setBuildList({"MainMenu", "Scene1", "Broken"});
        engine.scenes().setLoader([this](const std::string& name, int buildIndex) {
            if (name == "Broken") {
                Log::error("scene Broken could not be read");
                // A null scene tells the manager that loading failed; the loader has already
                // logged the reason, and the tests expect no second error.
                return std::unique_ptr<Scene>();
            }
            auto built = std::make_unique<Scene>(name, buildIndex);
            // Tests reach this recorder as the first component of root object 0.
            built->create(name).addComponent<HookRecorder>(journal);
            return built;
        });
        engine.setScene(engine.scenes().build("MainMenu"));
        frames();
        // Empties the journal of MainMenu's own wake-up and first frame, so tests see only what
        // they cause.
        take();
    }
    std::string current() const { return engine.scene()->name(); }
};

TEST_F(SceneSwitch, RequestDuringAFrameIsCarriedOutAtItsEnd) {
    auto* menu = engine.scene()->rootObject(0).getComponent<HookRecorder>();
    menu->on("Update", [this] { engine.scenes().LoadScene("Scene1"); });
    frames();
    // The frame finishes its update first. The old scene is then disabled and destroyed before the
    // new one wakes, and the new scene's Start waits for the next frame.
    EXPECT_EQ(take(), (Journal{"MainMenu.Update", "MainMenu.OnDisable", "MainMenu.OnDestroy",
                               "Scene1.Awake", "Scene1.OnEnable"}));
    EXPECT_EQ(current(), "Scene1");
    EXPECT_EQ(engine.scene()->buildIndex(), 1);
    frames();
    EXPECT_EQ(take(), (Journal{"Scene1.Start", "Scene1.Update"}));
}

TEST_F(SceneSwitch, LoadsByBuildPosition) {
    engine.scenes().LoadScene(1);
    EXPECT_EQ(current(), "MainMenu") << "nothing happens before the end of the frame";
    frames();
    EXPECT_EQ(current(), "Scene1");
    engine.scenes().LoadScene(0);
    frames();
    EXPECT_EQ(current(), "MainMenu");
}

TEST_F(SceneSwitch, UnknownSceneIsAnErrorAndTheCurrentOneStays) {
    const struct {
        const char* what;
        std::function<void(SceneManager&)> request;
        const char* error;
    } cases[] = {
        {"name", [](SceneManager& s) { s.LoadScene("Scene42"); },
         "scene \"Scene42\" is not in the build list"},
        {"position", [](SceneManager& s) { s.LoadScene(7); }, "no scene at build position 7"},
        {"negative", [](SceneManager& s) { s.LoadScene(-1); }, "no scene at build position -1"},
        {"unreadable", [](SceneManager& s) { s.LoadScene("Broken"); },
         "scene Broken could not be read"},
    };
    for (const auto& c : cases) {
        // Clearing per case lets the check below demand exactly one error.
        Log::clearRecent();
        c.request(engine.scenes());
        frames();
        EXPECT_EQ(current(), "MainMenu") << c.what;
        EXPECT_EQ(errors(), (Journal{c.error})) << c.what;
        // The scene was neither torn down nor built again: the frame holds an ordinary update and
        // nothing else.
        EXPECT_EQ(take(), (Journal{"MainMenu.Update"})) << c.what;
    }
}

TEST_F(SceneSwitch, TheLastRequestOfAFrameWins) {
    engine.scenes().LoadScene("Scene1");
    engine.scenes().LoadScene("MainMenu");
    frames();
    EXPECT_EQ(current(), "MainMenu");
    // The fixture already took the first Awake out of the journal, so the one counted here comes
    // from loading MainMenu again. Asking for the current scene rebuilds it.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "MainMenu.Awake"), 1);
}

TEST_F(SceneSwitch, StartUpBuildTakesANameOrAPosition) {
    EXPECT_EQ(engine.scenes().build("1")->name(), "Scene1");
    EXPECT_EQ(engine.scenes().build("Scene1")->buildIndex(), 1);
    EXPECT_EQ(engine.scenes().build("9"), nullptr);
    // The whole text has to be a number to count as a position; "1x" is not read as 1.
    EXPECT_EQ(engine.scenes().build("1x"), nullptr);
    EXPECT_EQ(engine.scenes().buildIndexOf("Broken"), 2);
    // Names are matched with their case, and -1 stands for not found.
    EXPECT_EQ(engine.scenes().buildIndexOf("scene1"), -1);
}

TEST_F(SceneSwitch, ObjectsOfTheOldSceneAreGoneAndItsCallsForgotten) {
    auto* menu = engine.scene()->rootObject(0).getComponent<HookRecorder>();
    const Ref<SceneObject> menuObject(&menu->object());
    // Leaves a delayed call and a delayed destruction pending in the old scene when the switch
    // comes.
    menu->Invoke("Ping", 0.1f);
    engine.destroy(menu->object(), 0.1f);
    engine.scenes().LoadScene("Scene1");
    frames();
    EXPECT_FALSE(menuObject);
    // Asks with the new scene's recorder, which must not inherit a call meant for the old one.
    EXPECT_FALSE(engine.delayedCalls().pending(
        *engine.scene()->rootObject(0).getComponent<HookRecorder>(), "Ping"));
    take();
    frames(20);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "MainMenu.Ping"), 0);
    // The pending destruction must not hit the new scene's object either.
    EXPECT_EQ(engine.scene()->rootCount(), 1u);
}

}  // namespace
}  // namespace tam::test
