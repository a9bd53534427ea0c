/*
 * Writes scene, prefab and build-list texts into a temporary assets folder, loads them through
 * SceneLoader and checks the objects that come out together with the lines that reach the log. The
 * order matters: the fixture registers the component types, points the engine's resources at the
 * folder and empties the log, then a test writes its files, and then it loads them. Checks on the
 * built tree read the returned scene directly, while those on clicks and frames hand it to the
 * engine first. The faulty files share one table and one test body, which expects a single error
 * line and a scene that keeps what the fault did not touch. The remaining tests cover limits on
 * depth and number, and the list that names the scenes.
 */
#include "engine/files/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "support/CaseName.h"
#include "support/LoggedLines.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// A behaviour with every kind of reference a game component may hold.
class Probe : public Behaviour {
  public:
    TAM_COMPONENT(Probe)
    Ref<SceneObject> target;
    // A reference to a component is written in the file as the path of the object that carries it:
    // "/board" here ends up pointing at the Sprite on that object.
    Ref<Sprite> sprite;
    // A list of references takes a list of paths. The reference test writes one of them without
    // the leading slash, and "ui/switch" must find the same object as "/ui/switch".
    std::vector<Ref<SceneObject>> targets;
    // Counts the handler calls that arrive, so a test can tell a handler that ran from one that
    // was dropped or ran twice.
    int hits = 0;
    void Hit() { ++hits; }
};

// The names given here are the ones the scene texts use: a field by its own name, and a method as
// type, dot, op, so the op "Hit" of Probe is written "Probe.Hit". SetUp calls this before each
// test while the registry is a single instance, so within one process the same type is registered
// repeatedly.
void registerProbe() {
    ComponentRegistry::instance()
        .add<Probe>()
        .base<Behaviour>()
        .field("target", &Probe::target)
        .field("sprite", &Probe::sprite)
        .field("targets", &Probe::targets)
        .readOnly("hits", [](const Probe& p) { return p.hits; })
        .op("Hit", &Probe::Hit);
}

// `levels` objects named "n", each the only child of the one before.
std::string nestedObjects(int levels) {
    std::string text;
    // Opens the levels from the outside in, and the second loop closes as many. For 2 levels the
    // text is {"name": "n", "children": [{"name": "n", "children": []}]}, so the innermost object
    // has an empty list. Plain loops let a test ask for 100,000 levels without recursing itself.
    for (int i = 0; i < levels; ++i) {
        text += R"({"name": "n", "children": [)";
    }
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

// Gives each test its own assets folder and engine, with the log emptied. The helpers share one
// scene file, scenes/Test.json, so writing a scene replaces the one written before it in the same
// test.
class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry outlives a single test, so the engine's own types go in through
        // registerOnce instead of being added again for each one.
        ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
        registerProbe();
        engine_.resources().setAssetsDir(assets_.path().string());
        // Turns off the echo to stderr, since many tests provoke error lines on purpose. The lines
        // can still be read back, which is what the tests count.
        Log::setStderr(false);
        // The tests compare exact numbers of logged lines, so leftovers from an earlier test would
        // make them fail.
        Log::clearRecent();
    }
    // The log is shared by the whole process, so the echo has to be turned on again for the tests
    // that follow.
    void TearDown() override { Log::setStderr(true); }

    std::string sceneFile() const { return assets_.file("scenes/Test.json"); }
    void writeScene(const std::string& text) const { assets_.write("scenes/Test.json", text); }
    // The name may contain a folder: "ui/button" is written to prefabs/ui/button.json, and a scene
    // refers to it by that same name.
    void writePrefab(const std::string& name, const std::string& text) const {
        assets_.write("prefabs/" + name + ".json", text);
    }
    // The 3 comes back as the scene's build index. The loader is a local that is gone once this
    // returns, so the scene must not depend on it.
    std::unique_ptr<Scene> load() {
        SceneLoader loader(engine_.resources());
        return loader.load(sceneFile(), "", 3);
    }
    // Takes the entries of the object list without the surrounding brackets, separated by commas,
    // and wraps them into a scene named "Test" before loading it.
    std::unique_ptr<Scene> loadObjects(const std::string& objects) {
        writeScene(R"({"name": "Test", "objects": [)" + objects + "]}");
        return load();
    }
    // Names of the direct children in sibling order; grandchildren are not visited. The tree is
    // held by the nodes, so each step goes from object to node and back.
    static std::vector<std::string> childNames(const SceneObject& object) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < object.node().childCount(); ++i) {
            names.push_back(object.node().child(i).object().name());
        }
        return names;
    }

    // Declared before engine_, so it is built first and destroyed last: the engine that points at
    // this folder does not outlive it.
    testing::TempFolder assets_{"tamborel-scenes"};
    Engine engine_;
};

// One object uses the ordinary keys together, so that a key read wrongly shows up beside the ones
// that are right. The children are written "b" before "a", which would expose a loader that sorted
// them by name.
TEST_F(SceneLoaderTest, BuildsEveryObjectKeyInFileOrderWithoutStartingTheScene) {
    auto scene = loadObjects(R"(
        { "name": "board", "tag": "Board", "layer": 5, "position": [1, 2, 3], "rotation": [0, 0, 90],
          "scale": [2, 3],
          "components": [ { "type": "Sprite", "image": "board", "color": [1, 0, 0, 0.5], "sortingOrder": 2,
                            "enabled": false },
                          { "type": "BoxCollider2D", "size": [1.6, 0.8], "isTrigger": true } ],
          "children": [ { "name": "b" }, { "name": "a", "active": false, "children": [ { "name": "deep" } ] } ] },
        { "name": "second" })");

    EXPECT_TRUE(testing::loggedLines().empty());
    EXPECT_EQ(scene->name(), "Test");
    EXPECT_EQ(scene->buildIndex(), 3);
    // Loading only builds the scene; it has not been handed to the engine at this point.
    EXPECT_FALSE(scene->live());
    ASSERT_EQ(scene->rootCount(), 2u);
    SceneObject& board = scene->rootObject(0);
    EXPECT_EQ(board.tag(), "Board");
    EXPECT_EQ(board.layer(), 5);
    EXPECT_EQ(board.node().localPosition, Vec3(1, 2, 3));
    EXPECT_EQ(board.node().localRotation, Vec3(0, 0, 90));
    EXPECT_EQ(board.node().localScale, Vec3(2, 3, 1)) << "a missing z keeps its default";
    EXPECT_EQ(childNames(board), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(scene->findPath("/board/a")->activeSelf());
    // "deep" has no "active" key of its own. It is inactive in the hierarchy because its parent
    // "a" is switched off.
    EXPECT_FALSE(scene->findPath("/board/a/deep")->activeInHierarchy());
    const auto* sprite = board.getComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image, "board");
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(sprite->sortingOrder, 2);
    EXPECT_FALSE(sprite->enabled());
    ASSERT_NE(board.getComponent<BoxCollider2D>(), nullptr);
    EXPECT_TRUE(board.getComponent<BoxCollider2D>()->isTrigger);
    EXPECT_EQ(scene->rootObject(1).name(), "second");
}

// The probe comes first in the file and points at "ui" and "board", which come after it.
// References can therefore be resolved only once the objects they name exist, not while the probe
// itself is being read.
TEST_F(SceneLoaderTest, ReferencesAndHandlersFindObjectsWrittenLaterInTheFile) {
    auto scene = loadObjects(R"(
        { "name": "probe", "components": [ { "type": "Probe", "target": "/ui/switch", "sprite": "/board",
                                             "targets": ["/board", "ui/switch"] } ] },
        { "name": "ui", "children": [
            { "name": "switch", "components": [
                { "type": "Toggle", "isOn": true,
                  "onValueChanged": [ { "target": "/probe", "method": "Probe.Hit" } ] } ] },
            { "name": "go", "components": [
                { "type": "Button", "onClick": [ { "target": "/probe", "method": "Probe.Hit" } ] } ] } ] },
        { "name": "board", "components": [ { "type": "Sprite" } ] })");
    // The message is evaluated only when the assertion fails, and then there is at least one line,
    // so front() has something to return.
    ASSERT_TRUE(testing::loggedLines().empty()) << testing::loggedLines().front();

    // The clicks below are made on a scene the engine runs. Ownership moves to the engine here, so
    // the scene is reached through engine_.scene() from now on.
    engine_.setScene(std::move(scene));
    Scene& live = *engine_.scene();
    auto* probe = live.findPath("/probe")->getComponent<Probe>();
    EXPECT_EQ(probe->target.get(), live.findPath("/ui/switch"));
    EXPECT_EQ(probe->sprite.get(), live.findPath("/board")->getComponent<Sprite>());
    ASSERT_EQ(probe->targets.size(), 2u);
    EXPECT_EQ(probe->targets[1].get(), live.findPath("/ui/switch"));

    auto* toggle = live.findPath("/ui/switch")->getComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(probe->hits, 0) << "the state a scene sets is not a change";
    live.findPath("/ui/go")->getComponent<Button>()->click();
    toggle->click();
    // One hit comes from the button's click and one from the toggle, whose click changes its value
    // and so calls onValueChanged.
    EXPECT_EQ(probe->hits, 2);
}

// A handler the target cannot answer is an error line when the scene loads, naming the file,
// the control and the handler; the rest of the scene loads and the good handler still works.
TEST_F(SceneLoaderTest, AHandlerTheTargetLacksIsReportedWhenTheSceneLoads) {
    // The two bad handlers fail in different ways: Probe exists on the target but has no "Hti",
    // while "Sprite.Hit" names a type the target does not carry. The good handler stands last, so
    // it is lost if reading stops at the first fault.
    auto scene = loadObjects(R"(
        { "name": "probe", "components": [ { "type": "Probe" } ] },
        { "name": "go", "components": [ { "type": "Button", "onClick": [
            { "target": "/probe", "method": "Probe.Hti" },
            { "target": "/probe", "method": "Sprite.Hit" },
            { "target": "/probe", "method": "Probe.Hit" } ] } ] })");
    // Copied before the scene is handed over and the button clicked, so the count covers the
    // loading alone.
    const std::vector<std::string> errors = testing::loggedLines();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(sceneFile()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/go"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Probe.Hti"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Sprite.Hit"), std::string::npos) << errors[1];
    engine_.setScene(std::move(scene));
    engine_.scene()->findPath("/go")->getComponent<Button>()->click();
    EXPECT_EQ(engine_.scene()->findPath("/probe")->getComponent<Probe>()->hits, 1);
}

// An entry with a "prefab" key is laid over the prefab's content. Components are matched by type
// and children by name: a match is merged field by field, and what has no match is added after the
// prefab's own. The second entry places the same prefab with no changes, to show that the first
// merge did not alter the shared content.
TEST_F(SceneLoaderTest, APlacementOverridesItsPrefabAndLeavesItUntouchedForTheNext) {
    writePrefab("frame", R"({ "name": "frame", "tag": "Frame", "position": [5, 5],
        "components": [ { "type": "Sprite", "image": "wood", "sortingOrder": 2 }, { "type": "BoxCollider2D" } ],
        "children": [ { "name": "left", "components": [ { "type": "Sprite", "image": "l" } ] },
                      { "name": "right" } ] })");
    auto scene = loadObjects(R"(
        { "prefab": "frame", "name": "mine", "position": [1, 2],
          "components": [ { "type": "Sprite", "image": "gold" }, { "type": "CircleCollider2D", "radius": 2 } ],
          "children": [ { "name": "left", "tag": "L" }, { "name": "extra" } ] },
        { "prefab": "frame" })");
    ASSERT_TRUE(testing::loggedLines().empty()) << testing::loggedLines().front();

    SceneObject& mine = scene->rootObject(0);
    EXPECT_EQ(mine.name(), "mine");
    EXPECT_EQ(mine.tag(), "Frame");
    // The entry's position replaces the prefab's [5, 5] as a whole, and the z that neither gives
    // stays 0.
    EXPECT_EQ(mine.node().localPosition, Vec3(1, 2, 0));
    // Sprite and BoxCollider2D come from the prefab and CircleCollider2D is added, which makes 3.
    // A fourth would mean that the second Sprite entry was appended instead of merged.
    EXPECT_EQ(mine.components().size(), 3u);
    EXPECT_EQ(mine.getComponent<Sprite>()->image, "gold");
    EXPECT_EQ(mine.getComponent<Sprite>()->sortingOrder, 2)
        << "fields the entry leaves out stay the prefab's";
    EXPECT_NE(mine.getComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(mine.getComponent<CircleCollider2D>()->radius, 2);
    EXPECT_EQ(childNames(mine), (std::vector<std::string>{"left", "right", "extra"}));
    SceneObject& left = *scene->findPath("/mine/left");
    EXPECT_EQ(left.tag(), "L");
    // The entry for "left" gives only a tag, so the Sprite that the prefab puts on that child has
    // to survive the merge.
    EXPECT_EQ(left.getComponent<Sprite>()->image, "l");

    SceneObject& plain = scene->rootObject(1);
    EXPECT_EQ(plain.name(), "frame");
    EXPECT_EQ(plain.getComponent<Sprite>()->image, "wood");
    EXPECT_EQ(plain.components().size(), 2u);
    EXPECT_EQ(childNames(plain), (std::vector<std::string>{"left", "right"}));
    // The tag "L" was given to the child of the first placement and must not show up on this one.
    EXPECT_EQ(scene->findPath("/frame/left")->tag(), "");
}

// A prefab may be based on another one at its top, as big_button is on button, or place others
// among its children, as toolbar does. An object whose name is given neither by the entry nor by
// the prefab takes the last part of the prefab's name, so "ui/button" becomes "button".
TEST_F(SceneLoaderTest, PrefabsPlaceOtherPrefabsAndAreNamedAfterTheirFile) {
    writePrefab("ui/button", R"({ "components": [ { "type": "Button" } ] })");
    writePrefab("ui/big_button", R"({ "prefab": "ui/button", "scale": [2, 2] })");
    writePrefab("toolbar",
                R"({ "name": "Toolbar", "children": [ { "prefab": "ui/big_button", "name": "next" },
                                                                 { "prefab": "ui/button" } ] })");
    auto scene =
        loadObjects(R"({ "prefab": "toolbar" }, { "prefab": "toolbar", "name": "second" })");
    ASSERT_TRUE(testing::loggedLines().empty()) << testing::loggedLines().front();

    EXPECT_EQ(childNames(scene->rootObject(0)), (std::vector<std::string>{"next", "button"}));
    SceneObject& next = *scene->findPath("/Toolbar/next");
    // The Button arrives through two steps: toolbar places ui/big_button, and that builds on
    // ui/button, the file that holds the component.
    EXPECT_NE(next.getComponent<Button>(), nullptr);
    EXPECT_EQ(next.node().localScale, Vec3(2, 2, 1));
    EXPECT_NE(scene->findPath("/second/button"), nullptr);
}

// Placing "panel" inside a placement of "panel" is no endless loop when the inner one is written
// in the scene, because the prefab's own file does not mention itself. This is the counterpart of
// the PrefabPlacesItselfAsAChild row, where the file does. A check that merely looked for the same
// prefab name further up would wrongly refuse both objects here.
TEST_F(SceneLoaderTest, APlacementMayPutItsOwnPrefabAmongTheChildrenItAdds) {
    writePrefab("panel", R"({ "name": "panel", "children": [ { "name": "title" } ] })");
    auto scene = loadObjects(R"({ "prefab": "panel", "children": [
        { "prefab": "panel", "name": "inner" },
        { "name": "title", "children": [ { "prefab": "panel", "name": "deeper" } ] } ] })");
    ASSERT_TRUE(testing::loggedLines().empty()) << testing::loggedLines().front();

    EXPECT_NE(scene->findPath("/panel/inner/title"), nullptr);
    // The entry "title" merges with the prefab's own child of that name, and "deeper" is then a
    // full panel with its own "title" below it.
    EXPECT_NE(scene->findPath("/panel/title/deeper/title"), nullptr);
}

// One fault in a file: exactly one error line that names the file and the object, and the
// rest of the scene still loads.
struct BadInput {
    // Becomes the name of the generated test case as well as its printed form.
    const char* name;
    const char* scene;  // none: the file is missing
    // Prefab name to file text. These are written before the scene is loaded, and the texts may be
    // faulty themselves.
    std::map<std::string, std::string> prefabs;
    // Searched for as a part of the error line, so a row may give a bare path or a longer piece
    // such as "/a: handler Probe.Hti not found on /b".
    const char* pathInError;  // empty for faults of the whole file
    const char* survivor;     // an object that must still be there, or none
    // Tells whether a fault costs a component or only a field. An unknown type is dropped, leaving
    // 1 of 2 in its row, while a Sprite with an unknown field is kept and counts as 1.
    std::size_t survivorComponents = 0;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.name;
}

class SceneLoaderBadInputTest : public SceneLoaderTest,
                                public ::testing::WithParamInterface<BadInput> {};

TEST_P(SceneLoaderBadInputTest, IsOneErrorLineAndTheRestLoads) {
    const BadInput& input = GetParam();
    for (const auto& [name, text] : input.prefabs) {
        writePrefab(name, text);
    }
    // A null scene leaves the file unwritten, which is how the missing-file row gets its fault.
    if (input.scene) {
        writeScene(input.scene);
    }
    auto scene = load();

    const std::vector<std::string> errors = testing::loggedLines();
    // errors[1] is read only when the count is neither 1 nor 0, so there are at least two lines by
    // then.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error line"
                                                    : errors[0] + "\n" + errors[1]);
    EXPECT_NE(errors[0].find(sceneFile()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(input.pathInError), std::string::npos) << errors[0];
    // Even a file that is missing or malformed gives an empty scene here, not a null pointer.
    ASSERT_NE(scene, nullptr);
    // No row gives the scene a "name" key, so the name has to come from the file, Test.json.
    EXPECT_EQ(scene->name(), "Test");
    if (input.survivor) {
        const SceneObject* survivor = scene->findPath(input.survivor);
        ASSERT_NE(survivor, nullptr) << input.survivor;
        EXPECT_EQ(survivor->components().size(), input.survivorComponents);
    } else {
        // Without a survivor the scene must be empty, so a half-read object from a broken file
        // would be noticed.
        EXPECT_EQ(scene->rootCount(), 0u);
    }
}

// The paths follow the object's place in the scene. An entry without a usable name is reported by
// position, counted from 1: in [3, {"name": "a"}] the 3 is "/#1". An object with a bad name is
// still built, as "Object", so its child is found at "/Object/c". For prefabs the path is that of
// the placement: a prefab "loop" that places itself is stopped at "/loop/loop", while its other
// child "/loop/kept" stays. A fault in the prefab's own content also names the prefab, as in
// "/frame (prefab frame)".
INSTANTIATE_TEST_SUITE_P(
    Files, SceneLoaderBadInputTest,
    ::testing::Values(
        BadInput{"MissingFile", nullptr, {}, "", nullptr},
        BadInput{"EmptyFile", " \n\t", {}, "", nullptr},
        BadInput{"MalformedJson", R"({"objects": [ {"name": "a",, } ]})", {}, "", nullptr},
        BadInput{"TopLevelIsNotAnObject", R"([{"name": "a"}])", {}, "", nullptr},
        BadInput{"ObjectsIsNotAList", R"({"objects": {"name": "a"}})", {}, "", nullptr},
        BadInput{
            "UnknownTopLevelKey", R"({"objets": [], "objects": [{"name": "a"}]})", {}, "", "/a"},
        BadInput{"ObjectIsNotAnObject", R"({"objects": [3, {"name": "a"}]})", {}, "/#1", "/a"},
        BadInput{"NameIsNotAText",
                 R"({"objects": [{"name": 5, "children": [{"name": "c"}]}]})",
                 {},
                 "/#1",
                 "/Object/c"},
        BadInput{
            "PositionIsNotNumbers",
            R"({"objects": [{"name": "a", "position": "abc", "components": [{"type": "Sprite"}]}]})",
            {},
            "/a",
            "/a",
            1},
        BadInput{"ScaleHasTooManyNumbers",
                 R"({"objects": [{"name": "a", "scale": [1, 2, 3, 4]}]})",
                 {},
                 "/a",
                 "/a"},
        BadInput{
            "NumberBeyondEveryIntegerRange",
            R"({"objects": [{"name": "a", "components": [{"type": "Sprite", "sortingOrder": 18446744073709551615}]}]})",
            {},
            "/a",
            "/a",
            1},
        BadInput{"ActiveIsNotABoolean",
                 R"({"objects": [{"name": "a", "active": "no"}]})",
                 {},
                 "/a",
                 "/a"},
        BadInput{"UnknownObjectKey",
                 R"({"objects": [{"name": "a", "positon": [1, 2]}]})",
                 {},
                 "/a",
                 "/a"},
        BadInput{"ChildrenIsNotAList",
                 R"({"objects": [{"name": "a", "children": {"name": "b"}}]})",
                 {},
                 "/a",
                 "/a"},
        BadInput{"ComponentsIsNotAList",
                 R"({"objects": [{"name": "a", "components": {"type": "Sprite"}}]})",
                 {},
                 "/a",
                 "/a"},
        BadInput{
            "UnknownComponentType",
            R"({"objects": [{"name": "a", "components": [{"type": "Nope"}, {"type": "Sprite"}]}]})",
            {},
            "/a",
            "/a",
            1},
        BadInput{"AbstractComponentType",
                 R"({"objects": [{"name": "a", "components": [{"type": "Behaviour"}]}]})",
                 {},
                 "/a",
                 "/a"},
        BadInput{"ComponentWithoutType",
                 R"({"objects": [{"name": "a", "components": [{"image": "x"}]}]})",
                 {},
                 "/a",
                 "/a"},
        BadInput{"UnknownField",
                 R"({"objects": [{"name": "a", "components": [{"type": "Sprite", "imag": "x"}]}]})",
                 {},
                 "/a",
                 "/a",
                 1},
        BadInput{
            "ReadOnlyField",
            R"({"objects": [{"name": "a", "components": [{"type": "ParticleEmitter", "emittedTotal": 3}]}]})",
            {},
            "/a",
            "/a",
            1},
        BadInput{"WrongFieldValue",
                 R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [
                     {"type": "BoxCollider2D", "size": "big"}]}]}]})",
                 {},
                 "/a/b",
                 "/a/b",
                 1},
        BadInput{
            "ReferenceToAMissingObject",
            R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "/nowhere"}]}]})",
            {},
            "/a",
            "/a",
            1},
        BadInput{
            "ReferenceToAnObjectWithoutTheComponent",
            R"({"objects": [{"name": "a", "components": [{"type": "Probe", "sprite": "/a"}]}]})",
            {},
            "/a",
            "/a",
            1},
        BadInput{"HandlerTargetIsMissing",
                 R"({"objects": [{"name": "a", "components": [{"type": "Button",
                     "onClick": [{"target": "/gone", "method": "Probe.Hit"}]}]}]})",
                 {},
                 "/a",
                 "/a",
                 1},
        BadInput{"HandlerIsMisspelt",
                 R"({"objects": [{"name": "a", "components": [{"type": "Button",
                     "onClick": [{"target": "/b", "method": "Probe.Hti"}]}]},
                     {"name": "b", "components": [{"type": "Probe"}]}]})",
                 {},
                 "/a: handler Probe.Hti not found on /b",
                 "/a",
                 1},
        BadInput{"HandlerOfATypeTheTargetLacks",
                 R"({"objects": [{"name": "a", "components": [{"type": "Toggle",
                     "onValueChanged": [{"target": "/a", "method": "Probe.Hit"}]}]}]})",
                 {},
                 "/a: handler Probe.Hit not found on /a",
                 "/a",
                 1},
        BadInput{"HandlerWithoutTarget",
                 R"({"objects": [{"name": "a", "components": [{"type": "Button",
                     "onClick": [{"method": "Probe.Hit"}]}]}]})",
                 {},
                 "/a: handler Probe.Hit has no target",
                 "/a",
                 1},
        BadInput{"MissingPrefab",
                 R"({"objects": [{"prefab": "nope"}, {"name": "b"}]})",
                 {},
                 "/nope",
                 "/b"},
        BadInput{"MalformedPrefab",
                 R"({"objects": [{"prefab": "broken", "name": "x"}, {"name": "b"}]})",
                 {{"broken", "{\"name\": "}},
                 "/x",
                 "/b"},
        BadInput{"PrefabIsNotAnObject",
                 R"({"objects": [{"prefab": "list"}, {"name": "b"}]})",
                 {{"list", "[]"}},
                 "/list",
                 "/b"},
        BadInput{"PrefabNameIsNotAText",
                 R"({"objects": [{"prefab": 7, "name": "x"}, {"name": "b"}]})",
                 {},
                 "/x",
                 "/b"},
        BadInput{"AbsolutePrefabName",
                 R"({"objects": [{"prefab": "/etc/passwd", "name": "x"}, {"name": "b"}]})",
                 {},
                 "/x",
                 "/b"},
        BadInput{"PrefabNameLeavesTheAssets",
                 R"({"objects": [{"prefab": "../scenes/Test", "name": "x"}, {"name": "b"}]})",
                 {},
                 "/x",
                 "/b"},
        BadInput{
            "PrefabPlacesItselfAsAChild",
            R"({"objects": [{"prefab": "loop"}]})",
            {{"loop", R"({"name": "loop", "children": [{"name": "kept"}, {"prefab": "loop"}]})"}},
            "/loop/loop",
            "/loop/kept"},
        BadInput{"PrefabsPlaceEachOther",
                 R"({"objects": [{"prefab": "a"}]})",
                 {{"a", R"({"name": "a", "children": [{"prefab": "b"}]})"},
                  {"b", R"({"name": "b", "children": [{"prefab": "a"}]})"}},
                 "/a/b/a",
                 "/a/b"},
        BadInput{
            "PrefabForgesThePlacementMark",
            R"({"objects": [{"prefab": "loop"}]})",
            {{"loop",
              R"({"name": "loop", "children": [{"prefab": "loop", "\u0001placed-within": 0}]})"}},
            "/loop/loop",
            "/loop"},
        BadInput{"PrefabBasedOnItself",
                 R"({"objects": [{"prefab": "self", "name": "x"}, {"name": "b"}]})",
                 {{"self", R"({"prefab": "self"})"}},
                 "/x",
                 "/b"},
        BadInput{"NumberTooLargeForADouble",
                 R"({"objects": [{"name": "a", "position": [1e400, 0]}]})",
                 {},
                 "malformed JSON",
                 nullptr},
        BadInput{"NumberTooLargeInAPrefab",
                 R"({"objects": [{"prefab": "frame"}, {"name": "b"}]})",
                 {{"frame", R"({"components": [{"type": "Camera", "orthographicSize": 5e999}]})"}},
                 "/frame: prefab \"frame\"",
                 "/b"},
        BadInput{"FaultInsideAPrefab",
                 R"({"objects": [{"prefab": "frame"}]})",
                 {{"frame", R"({"name": "frame", "components": [{"type": "Sprite", "sise": 3}]})"}},
                 "/frame (prefab frame)",
                 "/frame",
                 1}),
    testing::CaseName());

// The nesting is valid JSON, so the file has to be parsed and then cut at SceneLoader::kMaxDepth.
// It is tried once in the scene file and once through a prefab, so that neither way round the
// limit is left open.
TEST_F(SceneLoaderTest, AHundredThousandLevelsDeepIsCutWithOneErrorLine) {
    for (const bool throughPrefab : {false, true}) {
        // SetUp empties the log once per test, but this loop counts the lines of each pass
        // separately.
        Log::clearRecent();
        if (throughPrefab) {
            writePrefab("tower", nestedObjects(100'000));
            writeScene(R"({"objects": [{"prefab": "tower"}, {"name": "after"}]})");
        } else {
            writeScene(R"({"objects": [)" + nestedObjects(100'000) + R"(, {"name": "after"}]})");
        }
        auto scene = load();

        ASSERT_EQ(testing::loggedLines().size(), 1u);
        EXPECT_NE(testing::loggedLines()[0].find(sceneFile() + ": /n/n/n"), std::string::npos);
        int depth = 0;
        // Follows the first child down from the root and counts the steps. A root without children
        // gives 0 steps but is one level, hence the depth + 1 in the comparison below.
        for (const SceneObject* o = &scene->rootObject(0); o->node().childCount() > 0;
             o = &o->node().child(0).object()) {
            ++depth;
        }
        EXPECT_EQ(depth + 1, SceneLoader::kMaxDepth);
        // The cut ends the deep branch only; the object written after it is still read.
        EXPECT_NE(scene->findPath("/after"), nullptr);
        // A tree that loads must also survive being used: a frame is run on the deepest scene
        // allowed, and then it is taken out of the engine again.
        engine_.setScene(std::move(scene));
        engine_.frame(1.0f / 60);
        engine_.setScene(nullptr);
    }
}

TEST_F(SceneLoaderTest, PrefabsThatMultiplyStopAtTheObjectCapWithOneErrorLine) {
    // Each prefab places the next one twice: 2^12 objects from twelve one-line files, against a
    // cap of 2,000 (the game's is 200,000: the same code, only slower to reach).
    constexpr int kLevels = 12;
    constexpr int kCap = 2'000;
    // Writes p0 to p11. Each but the last places the next one twice, and p11 is an empty object
    // that ends the chain. Without a cap, p0 would give 1 + 2 + 4 + ... + 2048 = 4095 objects, and
    // "after" makes 4096.
    for (int level = 0; level < kLevels; ++level) {
        const std::string next = "p" + std::to_string(level + 1);
        writePrefab("p" + std::to_string(level),
                    level + 1 == kLevels ? R"({})"
                                         : R"({"children": [{"prefab": ")" + next +
                                               R"("}, {"prefab": ")" + next + R"("}]})");
    }
    writeScene(R"({"objects": [{"prefab": "p0"}, {"name": "after"}]})");
    // The cap is the loader's second constructor argument, so this test makes its own loader
    // instead of using load().
    SceneLoader loader(engine_.resources(), kCap);
    auto scene = loader.load(sceneFile());

    // More than two thousand objects are left out, yet the log gets one line for them together and
    // not one for each.
    ASSERT_EQ(testing::loggedLines().size(), 1u);
    EXPECT_NE(testing::loggedLines()[0].find("more than 2000 objects; the rest are skipped"),
              std::string::npos)
        << testing::loggedLines()[0];
    std::size_t objects = 0;
    scene->forEachObject([&objects](SceneObject&) { ++objects; });
    // The scene is filled exactly up to the cap: the 2,000th object is still built and the next
    // one is not.
    EXPECT_EQ(objects, static_cast<std::size_t>(kCap));
}

// Separates a scene file that cannot be read at all from one that is readable but malformed. The
// first leaves the running scene in place; the second replaces it with the empty scene that
// loading gives.
TEST_F(SceneLoaderTest, ABuildListSceneThatCannotBeReadLeavesTheCurrentScene) {
    assets_.write("scenes/build.json", R"({"scenes": ["Menu", "Test", "Gone", "Folder"]})");
    assets_.write("scenes/Menu.json", R"({"objects": [{"name": "m"}]})");
    writeScene(R"({"objects": [)");  // malformed, but there: an empty scene with an error line
    // A folder with the name of a scene file: the path exists, so a check for existence alone
    // would accept it, but there is no text to read.
    std::filesystem::create_directories(assets_.path() / "scenes" / "Folder.json");
    // The list is read at this call, so build.json has to be written before it.
    SceneLoader::registerBuildList(engine_);
    // Puts a known scene in place, so the checks below can tell that it was kept.
    engine_.setScene(engine_.scenes().build("Menu"));

    for (const char* unreadable : {"Gone", "Folder"}) {
        Log::clearRecent();
        engine_.scenes().LoadScene(unreadable);
        // A frame runs between the request and the check, so a scene change carried out during the
        // frame is seen as well.
        engine_.frame(1.0f / 60);
        EXPECT_EQ(engine_.scene()->name(), "Menu") << unreadable;
        EXPECT_EQ(testing::loggedLines().size(), 2u)
            << "the file's fault, then the scene that stays";
    }
    // Test.json is malformed but present, so this request does change the scene, unlike the two
    // above.
    engine_.scenes().LoadScene("Test");
    engine_.frame(1.0f / 60);
    EXPECT_EQ(engine_.scene()->name(), "Test");
}

TEST_F(SceneLoaderTest, AFieldValueNestingTooDeepIsRefusedBeforeAnythingCopiesIt) {
    // The brackets balance, so the text parses; the depth of the value is its only fault as JSON.
    const std::string argument = std::string(100'000, '[') + std::string(100'000, ']');
    auto scene = loadObjects(R"({ "name": "a", "components": [ { "type": "Button", "onClick": [
        { "method": "Probe.Hit", "argument": )" +
                             argument + R"( } ] }, { "type": "Sprite" } ] })");

    // The handler also has no target, which has an error line of its own in the table above. A
    // single line here shows that the field is refused before its handlers are examined.
    ASSERT_EQ(testing::loggedLines().size(), 1u);
    EXPECT_NE(testing::loggedLines()[0].find(sceneFile() +
                                             ": /a: the value of field \"onClick\" of Button"),
              std::string::npos)
        << testing::loggedLines()[0];
    // The field is refused as a whole, so no handler with a shortened argument is left behind. The
    // Button itself stays, and so does the component after it.
    EXPECT_TRUE(scene->findPath("/a")->getComponent<Button>()->onClick.empty());
    EXPECT_NE(scene->findPath("/a")->getComponent<Sprite>(), nullptr);
}

// The order in build.json gives the build index, counted from 0, so "1" means the second entry,
// "Test", and that scene reports index 1. Menu.json is not written, yet nothing is logged:
// registering the list does not require the listed files to exist.
TEST_F(SceneLoaderTest, BuildListComesFromBuildJsonAndScenesLoadByNameOrPosition) {
    assets_.write("scenes/build.json", R"({"scenes": ["Menu", "Test"]})");
    writeScene(R"({"objects": [{"name": "a"}]})");
    SceneLoader::registerBuildList(engine_);

    EXPECT_EQ(engine_.scenes().buildList(), (std::vector<std::string>{"Menu", "Test"}));
    auto scene = engine_.scenes().build("1");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "Test");
    EXPECT_EQ(scene->buildIndex(), 1);
    EXPECT_NE(scene->findPath("/a"), nullptr);
    EXPECT_TRUE(testing::loggedLines().empty());
}

TEST_F(SceneLoaderTest, ADamagedBuildListFallsBackToTheGamesOwn) {
    SceneLoader::useGameBuildList({"Menu", "Level"});
    // The texts are a blank file, one that breaks off, an empty list, a name that leads out of the
    // folder, and a list where an object is expected. A single bad name is enough to reject the
    // list.
    for (const char* text :
         {"", "{\"scenes\": [", "{\"scenes\": []}", "{\"scenes\": [\"../x\"]}", "[1]"}) {
        Log::clearRecent();
        assets_.write("scenes/build.json", text);
        // The same engine is registered again in each pass. The list must be replaced, not
        // extended, or the second pass would already find more than two names.
        SceneLoader::registerBuildList(engine_);

        EXPECT_EQ(testing::loggedLines().size(), 1u) << text;
        EXPECT_EQ(engine_.scenes().buildList(), (std::vector<std::string>{"Menu", "Level"}))
            << text;
    }
}

}  // namespace
}  // namespace tam
