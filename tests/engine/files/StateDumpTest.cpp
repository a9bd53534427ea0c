/*
 * Builds small scenes, runs them in an engine with the headless backend and checks the JSON that
 * StateDump makes of them. The fixture sets up one scene whose positions, turns and scales are
 * chosen so that the expected world and screen values can be worked out by hand. A test changes
 * the state first, through frames, settings, sounds or log lines, and then takes the dump, which
 * is a snapshot: later changes need a new one. Further tests cover paths for objects of the same
 * name, sections added from outside, and writing the dump to a file.
 */
#include "engine/files/StateDump.h"

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

using Json = nlohmann::json;

// Returns the keys in the order the dump holds them. The tests rely on that order, which is not
// alphabetical ("scene", "frame", "seconds"), so StateDump::Json has to keep keys as they were
// inserted.
std::vector<std::string> keysOf(const StateDump::Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// World values go through sines and cosines: compare them to the last few bits.
void expectNear(const StateDump::Json& actual, std::vector<double> expected, const char* what) {
    // Guards the indexing below. It leaves this helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].get<double>(), expected[i], 1e-4) << what << "[" << i << "]";
    }
}

// Shares one engine and one backend per test. Most of the tests call buildScene() first, and the
// numbers they expect are derived from the values set there.
class StateDumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
        Log::setStderr(false);
        Log::clearRecent();
    }
    void TearDown() override { Log::setStderr(true); }

    // A camera at (1, 0), a turned and scaled board with a piece on it, and a canvas with a
    // button that calls something on the board.
    void buildScene() {
        auto scene = std::make_unique<Scene>("Scene4", 4);
        SceneObject& camera = scene->create("camera");
        camera.setTag("MainCamera");
        // The camera stands 1 to the right of the origin, so a world x turns into a screen x only
        // after 1 is subtracted.
        camera.node().localPosition = {1, 0, -10};
        camera.addComponent<Camera>();
        SceneObject& board = scene->create("board");
        board.node().localPosition = {2, 1, 0};
        board.node().localRotation = {0, 0, 90};
        board.node().localScale = {2, 2, 1};
        SceneObject& piece = board.createChild("piece");
        piece.setTag("Piece");
        piece.node().localPosition = {1, 0, -1};
        auto& sprite = piece.addComponent<Sprite>();
        sprite.image = "bulb";
        // 0.1f has no exact binary form, which lets a test check that the dump writes it as 0.1.
        sprite.color = {1, 1, 1, 0.1f};
        board.createChild("off").setActive(false);
        SceneObject& ui = scene->create("ui");
        ui.addComponent<Canvas>();
        ui.addComponent<CanvasScaler>().scaleFactor = 2;
        SceneObject& go = ui.createChild("go");
        go.node().localPosition = {10, 20, 0};
        // The entry holds the target, the method and the argument. The method is listed in the
        // dump as text and is not called by these tests.
        go.addComponent<Button>().onClick.push_back({&board, "Board.Go", Json(3)});
        engine_.setScene(std::move(scene));
    }

    // Returns a reference into the dump that was passed in, so the dump must be a variable that
    // outlives the result. The first object with the path is taken.
    const StateDump::Json& objectAt(const StateDump::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"]) {
            if (object["path"] == path) {
                return object;
            }
        }
        // Static, so that a reference can be returned even when nothing was found. ADD_FAILURE
        // marks the test as failed without stopping it.
        static const StateDump::Json none;
        ADD_FAILURE() << "no " << path << " in the dump";
        return none;
    }

    Engine engine_;
    // Declared after engine_ because it is built from it; in reverse order of destruction it also
    // goes first.
    HeadlessBackend backend_{engine_};
};

TEST_F(StateDumpTest, ListsEveryObjectInSceneOrderWithWorldValuesAndScreenPositions) {
    buildScene();
    const StateDump::Json dump = StateDump::build(engine_);

    EXPECT_EQ(keysOf(dump), (std::vector<std::string>{"scene", "frame", "seconds", "objects",
                                                      "prefs", "sounds", "log"}));
    EXPECT_EQ(dump["scene"], (StateDump::Json{{"name", "Scene4"}, {"buildIndex", 4}}));
    std::vector<std::string> paths;
    for (const auto& object : dump["objects"]) {
        paths.push_back(object["path"]);
    }
    // A parent comes before its children, and siblings follow in the order they were created. The
    // inactive "off" is listed too.
    EXPECT_EQ(paths, (std::vector<std::string>{"/camera", "/board", "/board/piece", "/board/off",
                                               "/ui", "/ui/go"}));

    const auto& piece = objectAt(dump, "/board/piece");
    EXPECT_EQ(keysOf(piece),
              (std::vector<std::string>{"path", "name", "tag", "activeSelf", "activeInHierarchy",
                                        "position", "rotation", "scale", "screen", "screenRect",
                                        "components"}));
    EXPECT_EQ(piece["name"], "piece");
    EXPECT_EQ(piece["tag"], "Piece");
    // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // board's (2, 1) to (2, 3). The z stays -1, as the board's z scale is 1.
    expectNear(piece["position"], {2, 3, -1}, "position, turned by the board and scaled by 2");
    EXPECT_EQ(piece["rotation"], StateDump::Json::array({0, 0, 90}));
    EXPECT_EQ(piece["scale"], StateDump::Json::array({2, 2, 1}));
    // Seen from the camera at x = 1 the piece is at (1, 3). With the middle of the screen at (512,
    // 384) and 76.8 pixels to a unit, that is (588.8, 614.4).
    expectNear(piece["screen"], {512 + 1 * 76.8, 384 + 3 * 76.8}, "screen");
    // The picture is 2 x 2 units around (1, 3), so it spans 0 to 2 across and 2 to 4 up from the
    // middle of the screen.
    expectNear(piece["screenRect"], {512, 384 + 2 * 76.8, 512 + 2 * 76.8, 384 + 4 * 76.8},
               "screenRect, the picture of 1 x 1 scaled by 2, turned a quarter");
    const auto& off = objectAt(dump, "/board/off");
    EXPECT_EQ(off["activeSelf"], false);
    EXPECT_EQ(off["activeInHierarchy"], false);
    // On a canvas the camera plays no part: the local (10, 20) is multiplied by the scale factor 2
    // and counted from the middle of the screen, which gives (532, 424).
    EXPECT_EQ(objectAt(dump, "/ui/go")["screen"], StateDump::Json::array({512 + 20, 384 + 40}));
    // 160 x 60 at scale 2 is 320 x 120, so the edges lie 160 and 60 away from the centre (532,
    // 424).
    EXPECT_EQ(objectAt(dump, "/ui/go")["screenRect"],
              StateDump::Json::array({532 - 160, 424 - 60, 532 + 160, 424 + 60}))
        << "the touch area of 160 x 60 at the canvas's scale of 2";
    EXPECT_TRUE(objectAt(dump, "/board")["screenRect"].is_null()) << "it draws nothing";
}

TEST_F(StateDumpTest, ComponentsShowTheirTypeAndEveryRegisteredFieldWithReferencesAsPaths) {
    buildScene();
    const StateDump::Json dump = StateDump::build(engine_);

    const auto& sprite = objectAt(dump, "/board/piece")["components"][0];
    EXPECT_EQ(keysOf(sprite).front(), "type");
    EXPECT_EQ(sprite["type"], "Sprite");
    EXPECT_EQ(sprite["image"], "bulb");
    EXPECT_EQ(sprite["enabled"], true);
    EXPECT_EQ(sprite["color"], StateDump::Json::array({1, 1, 1, 0.1}))
        << "written as the float reads, not 0.1000000015";
    // The 1 is the "type" key; the rest must match the registry, so a newly registered field is
    // expected in the dump without a change here.
    EXPECT_EQ(keysOf(sprite).size(),
              1 + ComponentRegistry::instance().find("Sprite")->fields().size());
    const auto& button = objectAt(dump, "/ui/go")["components"][0];
    EXPECT_EQ(Json(button["onClick"]),
              Json::parse(R"([{"target": "/board", "method": "Board.Go", "argument": 3}])"));

    // The button still holds a reference to the board. After the board is destroyed and a frame
    // has run, the dump must show null there and not a path to an object that is gone.
    engine_.destroy(*engine_.scene()->findPath("/board"));
    backend_.step();
    const StateDump::Json after = StateDump::build(engine_);
    EXPECT_EQ(objectAt(after, "/ui/go")["components"][0]["onClick"][0]["target"], nullptr);
}

// Two wires of one name on the board: each has a path of its own, in the objects and in the
// references to them, and each path leads back to its wire; the plain one means the first.
TEST_F(StateDumpTest, SameNamedSiblingsHaveTheirOwnPaths) {
    auto scene = std::make_unique<Scene>("Scene1", 1);
    SceneObject& pieces = scene->create("pieces");
    SceneObject& first = pieces.createChild("wire_v");
    pieces.createChild("bulb");
    // The bulb stands between the wires, but an index counts only siblings of the same name, so
    // this is wire_v[1] and not wire_v[2].
    SceneObject& second = pieces.createChild("wire_v");
    SceneObject& third = pieces.createChild("wire_v");
    SceneObject& ui = scene->create("ui");
    ui.addComponent<Canvas>();
    ui.createChild("go").addComponent<Button>().onClick.push_back({&second, "Wire.Go", Json()});
    SceneObject& morePieces = scene->create("pieces");
    morePieces.createChild("wire_v");
    morePieces.createChild("wire_v").createChild("wire_v");
    engine_.setScene(std::move(scene));
    const Scene& live = *engine_.scene();

    const StateDump::Json dump = StateDump::build(engine_);
    std::vector<std::string> dumped;
    for (const auto& object : dump["objects"]) {
        dumped.push_back(object["path"]);
    }
    std::vector<std::string> asked;
    live.forEachObject([&asked](const SceneObject& object) { asked.push_back(object.path()); });
    EXPECT_EQ(dumped, asked) << "the dump makes the paths each object gives";
    // The first of a name carries no index, hence the plain last part. Roots are numbered like
    // children: the second "pieces" is "/pieces[1]".
    EXPECT_EQ(dumped.back(), "/pieces[1]/wire_v[1]/wire_v");
    EXPECT_EQ(objectAt(dump, "/pieces/wire_v[1]")["name"], "wire_v");
    EXPECT_EQ(objectAt(dump, "/ui/go")["components"][0]["onClick"][0]["target"],
              "/pieces/wire_v[1]");
    // An index of 0 is accepted although the dump leaves it out. An index past the last sibling,
    // an empty one or one that is not a number finds nothing, and does not fall back to the first.
    const struct {
        const char* path;
        const SceneObject* object;
    } cases[] = {{"/pieces/wire_v", &first},     {"/pieces/wire_v[0]", &first},
                 {"/pieces/wire_v[1]", &second}, {"/pieces/wire_v[2]", &third},
                 {"/pieces/wire_v[3]", nullptr}, {"/pieces/wire_v[]", nullptr},
                 {"/pieces/wire_v[x]", nullptr}, {"/pieces/bulb[1]", nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(live.findPath(c.path), c.object) << c.path;
    }
    for (const SceneObject* wire : {&first, &second, &third}) {
        EXPECT_EQ(live.findPath(wire->path()), wire) << wire->path();
    }
}

TEST_F(StateDumpTest, ShowsTheClockSettingsSoundsAndLogLines) {
    buildScene();
    engine_.prefs().setInt("LastLevel", 4);
    engine_.prefs().setString("Language", "English");
    // The frames run before the sound and the log lines, so both must carry frame 120. At 60
    // frames a second that is 2.0 seconds.
    for (int i = 0; i < 120; ++i) {
        backend_.step();
    }
    engine_.audio().play(AudioClip{"Buzzer", "buzzer.wav"}, 1, nullptr);
    Log::info("loop closed");
    Log::error("bulb missing");
    const StateDump::Json dump = StateDump::build(engine_);

    EXPECT_EQ(dump["frame"], 120);
    EXPECT_EQ(dump["seconds"], 2.0);
    EXPECT_EQ(dump["prefs"], (StateDump::Json{{"Language", "English"}, {"LastLevel", 4}}));
    EXPECT_EQ(dump["sounds"], StateDump::Json::parse(R"([{"name": "Buzzer", "frame": 120}])"));
    const auto& log = dump["log"];
    // Other lines may have been logged before, so the test looks at the last two and not at an
    // exact count.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2],
              StateDump::Json::parse(R"({"level": "info", "text": "loop closed", "frame": 120})"));
    EXPECT_EQ(log.back()["level"], "error");
}

TEST_F(StateDumpTest, WithoutACameraWorldObjectsHaveNoScreenPosition) {
    auto scene = std::make_unique<Scene>("Bare", 0);
    scene->create("thing");
    engine_.setScene(std::move(scene));
    EXPECT_TRUE(StateDump::build(engine_)["objects"][0]["screen"].is_null());
}

TEST_F(StateDumpTest, OtherLayersAddTheirOwnSections) {
    buildScene();
    StateDump::addSection("ads", [] { return Json{{"requests", 1}}; });
    // The same name again replaces the earlier section, so the dump must show 2 requests.
    StateDump::addSection("ads", [] { return Json{{"requests", 2}}; });
    StateDump::addSection("player", [] { return Json("signed in"); });
    const StateDump::Json dump = StateDump::build(engine_);
    // Sections are added by static calls and not to this engine, so they are taken out again to
    // keep them from the dumps of other tests. The dump built above keeps its copy.
    StateDump::removeSection("ads");
    StateDump::removeSection("player");

    EXPECT_EQ(dump["ads"], (StateDump::Json{{"requests", 2}}));
    EXPECT_EQ(dump["player"], "signed in");
    EXPECT_EQ(keysOf(dump).back(), "player");
    EXPECT_FALSE(StateDump::build(engine_).contains("ads"));
}

TEST_F(StateDumpTest, WriteGivesAFileOfJsonOrAnErrorLine) {
    buildScene();
    testing::TempFolder folder;
    // The byte 0xff cannot occur in UTF-8, and by default nlohmann's dump() throws on such text.
    // The file must still be written and parse, even with this line in the log.
    Log::info(std::string("broken \xff text"));

    ASSERT_TRUE(StateDump::write(engine_, folder.file("state.json")));
    const Json read = Json::parse(folder.read("state.json"));
    EXPECT_EQ(read["scene"]["name"], "Scene4");

    // The folder "missing" does not exist and is not created, so opening the file fails; the
    // caller gets false and the log an error line.
    EXPECT_FALSE(StateDump::write(engine_, folder.file("missing/state.json")));
    ASSERT_FALSE(Log::recent().empty());
    EXPECT_EQ(Log::recent().back().level, LogLevel::Error);
    EXPECT_NE(Log::recent().back().text.find("cannot write the state dump"), std::string::npos);
}

}  // namespace
}  // namespace tam
