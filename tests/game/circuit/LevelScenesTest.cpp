// Every level scene holds what its rules and the controller look up: the names of its loop
// tables, one current-flow overlay per loop, the named parts and children, labels for the
// formula, pieces and slots that pair by name without catching each other's, and it starts
// without a single error line. Each failure names the scene and what is missing in it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/files/SceneLoader.h"
#include "engine/media/Text3D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/Electron.h"
#include "game/circuit/GameManager.h"
#include "game/circuit/LevelRules.h"
#include "game/components/Battery.h"
#include "game/components/Bulb.h"
#include "game/components/Buzzer.h"
#include "game/components/Slider.h"
#include "game/components/Switch.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/gui/PuzzleHud.h"
#include "game/services/AdsController.h"
#include "platform/paths/PathService.h"
#include "platform/paths/WaypointPath.h"

namespace tam {
namespace {

// The levels whose scenes have content. A level joins the list when its scene is built.
constexpr int kLevelsWithContent[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Serves as the scene's name, its file name and the suffix of the test name: level 3 gives
// "Scene3".
std::string sceneName(int level) {
    return "Scene" + std::to_string(level);
}

// Loads the scene of the level given as the parameter but does not start it, so most tests look at
// the objects just as the file describes them. The tests that need a live level build a
// RunningLevel with an engine of its own.
class LevelSceneTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        // errorLines() reads the shared log, so lines left by an earlier test would otherwise show
        // up as faults of this scene.
        Log::clearRecent();
        ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
        SceneLoader loader(engine.resources());
        scene = loader.load(std::string(TAMBOREL_ASSETS_DIR) + "/scenes/" + where() + ".json",
                            where(), level());
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // `scene` without a null check. Faults inside a file that does load are reported below
        // without stopping the test.
        ASSERT_TRUE(scene) << where() << ": the scene file does not load";
        EXPECT_EQ(loader.errorCount(), 0) << where() << ": the scene file has faults:\n"
                                          << errorLines();
    }
    void TearDown() override { Log::setStderr(true); }

    int level() const { return GetParam(); }
    std::string where() const { return sceneName(level()); }
    const LevelRules& rules() const { return LevelRules::For(level()); }

    template <class T>
    std::vector<T*> all() const {
        return scene->findObjectsOfType<T>();
    }
    // The active objects bearing `name`, and one failure naming it when there is none.
    bool expectObject(std::string_view name, std::string_view why) const {
        // The result lets a caller skip the checks that would dereference the object, while the
        // failure is already recorded here.
        if (scene->find(name)) {
            return true;
        }
        ADD_FAILURE() << where() << ": no active object named \"" << name << "\" (" << why << ")";
        return false;
    }
    // Compares whole names, so a piece "bulb2" does not stand in for "bulb". The caller passes the
    // list, which lets one collected list serve many lookups.
    bool expectNamed(const std::vector<std::string>& names, std::string_view name,
                     std::string_view kind, std::string_view why) const {
        for (const std::string& n : names) {
            if (n == name) {
                return true;
            }
        }
        ADD_FAILURE() << where() << ": no " << kind << " named \"" << name << "\" (" << why << ")";
        return false;
    }
    // One entry per piece: two pieces of the same name appear twice. Callers that compare names
    // with each other put them into a set first.
    std::vector<std::string> pieceNames() const {
        std::vector<std::string> names;
        for (const ElectronicPuzzle* piece : all<ElectronicPuzzle>()) {
            names.push_back(piece->object().name());
        }
        return names;
    }
    std::vector<std::string> slotNames() const {
        std::vector<std::string> names;
        for (const Highlight* slot : all<Highlight>()) {
            names.push_back(slot->object().name());
        }
        return names;
    }
    // The name prefix of the slots a piece pairs with, as the controller makes it.
    std::string slotPrefix(const std::string& piece) const {
        // The piece "bulb" gives "bulb_c", which matches slots such as "bulb_c1" too. When the
        // result equals the level's slotAliasFrom, slotAliasTo replaces it whole, so pieces of one
        // name can pair with slots named after another.
        std::string prefix = piece + "_c";
        return prefix == rules().slotAliasFrom ? std::string(rules().slotAliasTo) : prefix;
    }
    // Reads the process-wide log and not one engine's, so it covers whatever was logged since the
    // last clearRecent().
    static std::string errorLines() {
        std::string lines;
        for (const LogLine& line : Log::recent()) {
            if (line.level == LogLevel::Error) {
                lines += "  " + line.text + "\n";
            }
        }
        return lines;
    }

    // Declared before the scene so that it outlives it: members are destroyed in reverse order,
    // and the scene was loaded with this engine's resources.
    Engine engine;
    std::unique_ptr<Scene> scene;
};

TEST_P(LevelSceneTest, TheControllersPartsAreThere) {
    // The block is entered only when the object exists. A missing one gives a single failure and
    // the remaining parts are still checked.
    if (expectObject("4 - Infrastructure", "the drag and slot managers")) {
        const SceneObject& infrastructure = *scene->find("4 - Infrastructure");
        EXPECT_TRUE(infrastructure.getComponent<DragDropManager>())
            << where() << ": \"4 - Infrastructure\" has no DragDropManager";
        EXPECT_TRUE(infrastructure.getComponent<HighlightManager>())
            << where() << ": \"4 - Infrastructure\" has no HighlightManager";
    }
    EXPECT_TRUE(scene->findObjectOfType<CurrentLoopsManager>())
        << where() << ": no CurrentLoopsManager (the current-flow display)";
    EXPECT_TRUE(scene->findObjectOfType<PathService>()) << where() << ": no PathService";
    EXPECT_TRUE(scene->findObjectOfType<AdsController>()) << where() << ": no AdsController";
    if (expectObject("level_cien", "the formula")) {
        // The lookup starts at the node of "level_cien", so a label of that name elsewhere in the
        // scene does not satisfy it.
        const Node* formula = scene->find("level_cien")->node().find("loop_volt_desc0");
        EXPECT_TRUE(formula && formula->object().getComponent<Text3D>())
            << where() << ": \"level_cien\" has no child \"loop_volt_desc0\" with a Text3D";
    }
}

TEST_P(LevelSceneTest, EveryLoopHasItsNamesAndOneOverlay) {
    const std::vector<std::string> slots = slotNames();
    // A level may describe its loops by slots or by components; an empty table simply gives no
    // rounds here. The loop numbers in the failures count from 0.
    for (std::size_t k = 0; k < rules().slotLoops.size(); ++k) {
        for (std::string_view name : rules().slotLoops[k]) {
            expectNamed(slots, name, "slot", "loop " + std::to_string(k));
        }
    }
    const std::vector<std::string> pieces = pieceNames();
    for (std::size_t k = 0; k < rules().componentLoops.size(); ++k) {
        for (std::string_view name : rules().componentLoops[k]) {
            expectNamed(pieces, name, "piece", "loop " + std::to_string(k));
        }
    }
    std::vector<std::string> overlays;
    for (const SceneObject* overlay : scene->findAllWithTag("current_loop")) {
        overlays.push_back(overlay->name());
    }
    // Too many overlays fail as well as too few, since an overlay stands for a loop by its place
    // in the order and an extra one would have no loop to show.
    EXPECT_EQ(static_cast<int>(overlays.size()), rules().LoopCount())
        << where() << ": " << rules().LoopCount() << " loops need as many active overlays tagged "
        << "\"current_loop\", one per loop in the order of their names; found " << overlays.size();
    // An overlay without children has no markers for the current to follow, so a correct count
    // alone is not enough.
    for (const SceneObject* overlay : scene->findAllWithTag("current_loop")) {
        EXPECT_GT(overlay->node().childCount(), 0u)
            << where() << ": the overlay \"" << overlay->name() << "\" has no markers";
    }
}

TEST_P(LevelSceneTest, ThePiecesTheRulesNameAreThere) {
    const std::vector<std::string> pieces = pieceNames();
    const Alternatives& alternatives = rules().alternatives;
    // The two names are filled in only for levels with such a choice; without this guard the other
    // levels would be searched for names their rules do not give.
    if (alternatives.any()) {
        expectNamed(pieces, alternatives.first, "piece", "one of the two alternatives");
        expectNamed(pieces, alternatives.second, "piece", "one of the two alternatives");
    }
    const ShortCircuit& bridge = rules().shortCircuit;
    if (bridge.any()) {
        expectNamed(pieces, bridge.piece, "piece", "the short circuit");
        for (std::string_view slot : bridge.bridgeSlots) {
            expectNamed(slotNames(), slot, "slot", "the short circuit");
        }
    }
    // Checked apart from the bridge's own names, because the flag is read on its own and the
    // object is looked up in the scene, not among the pieces.
    if (bridge.heartbeat) {
        expectObject("heart", "the heartbeat of the short circuit");
    }
    if (rules().switchClickToggles) {
        // Exactly one: with none there is nothing to toggle, and with two it would be unclear
        // which one the control means.
        EXPECT_EQ(all<Switch>().size(), 1u) << where() << ": the switch control needs one switch";
    }
    if (rules().lamps == Lamps::Slider) {
        EXPECT_FALSE(all<Slider>().empty()) << where() << ": no Slider for the dimmer";
    }
    if (rules().formula == Formula::ResistorsAndBulbs) {
        expectNamed(pieces, rules().resistor, "piece", "the formula names its label");
    }
    if (rules().lamps == Lamps::AnyLoop) {
        expectNamed(pieces, rules().anyLoopBuzzer, "piece", "it sounds with any closed loop");
    }
    // The arrow and its label are checked as a pair, so a scene that has just one of them fails.
    if (!rules().extraVoltageArrow.empty()) {
        expectObject(rules().extraVoltageArrow, "the level's own voltage arrow");
        expectObject(rules().extraVoltageLabel, "the label of the level's own voltage arrow");
    }
}

TEST_P(LevelSceneTest, EveryPieceHasItsChildren) {
    // The failure gives the full path and not the name, since several pieces may share a name. It
    // is not fatal, so one run lists all the children a scene lacks.
    auto expectChild = [this](const ElectronicPuzzle& piece, std::string_view child) {
        EXPECT_TRUE(piece.node().find(child))
            << where() << ": the piece \"" << piece.object().path() << "\" has no child \"" << child
            << "\"";
    };
    for (const Battery* battery : all<Battery>()) {
        for (std::string_view child :
             {"voltage_arrow", "voltage_desc", "init_voltage_ph", "snapped_voltage_ph"}) {
            expectChild(*battery, child);
        }
    }
    for (const Bulb* bulb : all<Bulb>()) {
        expectChild(*bulb, "lamp");
    }
    for (const Buzzer* buzzer : all<Buzzer>()) {
        expectChild(*buzzer, "sound");
    }
    for (const Switch* lever : all<Switch>()) {
        expectChild(*lever, "palka_k");
    }
    // The formulas of levels 5 and 7 copy the labels of the bulbs and resistors.
    if (rules().formula == Formula::BulbChain || rules().formula == Formula::ResistorsAndBulbs) {
        for (const ElectronicPuzzle* piece : all<ElectronicPuzzle>()) {
            // A piece counts when it is a Bulb, or, under ResistorsAndBulbs alone, when it bears
            // the name the rules give the resistor. In a BulbChain level a resistor may go without
            // a label.
            const bool named = dynamic_cast<const Bulb*>(piece) ||
                               (rules().formula == Formula::ResistorsAndBulbs &&
                                piece->object().name() == rules().resistor);
            // Reads as "if it counts, it has a label": pieces that do not count pass without being
            // searched.
            EXPECT_TRUE(!named || piece->object().getComponentInChildren<Text3D>(true))
                << where() << ": the piece \"" << piece->object().path()
                << "\" has no Text3D label for the formula";
        }
    }
    // Electrons refer to their path by name, so a misspelt PathName would load without complaint.
    // The names are gathered first and each electron is then looked up among them.
    std::set<std::string> paths;
    for (const WaypointPath* path : all<WaypointPath>()) {
        paths.insert(path->object().name());
    }
    for (const Electron* electron : all<Electron>()) {
        EXPECT_TRUE(paths.contains(electron->PathName))
            << where() << ": the electron \"" << electron->object().path()
            << "\" runs on the path \"" << electron->PathName << "\", which the scene lacks";
    }
}

// Pieces and slots pair by name prefix: registering a piece named N takes every piece whose
// name begins with N, and every slot whose name begins with N + "_c".
TEST_P(LevelSceneTest, PiecesAndSlotsPairOnlyWithTheirOwn) {
    const std::vector<std::string> pieces = pieceNames();
    // The set drops repeats, so several pieces of one name are compared once and do not count as a
    // clash with each other.
    const std::set<std::string> kinds(pieces.begin(), pieces.end());
    for (const std::string& piece : kinds) {
        bool hasSlot = false;
        for (const std::string& slot : slotNames()) {
            hasSlot = hasSlot || slot.starts_with(slotPrefix(piece));
        }
        EXPECT_TRUE(hasSlot) << where() << ": the piece \"" << piece
                             << "\" has no slot whose name begins with \"" << slotPrefix(piece)
                             << "\"";
        for (const std::string& other : kinds) {
            // With "bulb" and "bulb2" in one scene, "bulb2" begins with "bulb" and the test fails.
            // The outer loop takes each name as `piece` in turn, so both orders of a pair are
            // tried.
            EXPECT_TRUE(other == piece || !other.starts_with(piece))
                << where() << ": the piece \"" << other << "\" begins with the name of the piece \""
                << piece << "\" and would pair with its slots";
        }
    }
    for (const std::string& slot : slotNames()) {
        // Collects prefixes and not pieces: two names that lead to the same prefix through the
        // alias count once and may share a slot. A slot such as "bulb_c1" would fail if pieces
        // named "bulb" and "bulb_c1"-like prefixes both matched it. No match at all is accepted
        // here.
        std::set<std::string> prefixes;
        for (const std::string& piece : kinds) {
            if (slot.starts_with(slotPrefix(piece))) {
                prefixes.insert(slotPrefix(piece));
            }
        }
        EXPECT_LE(prefixes.size(), 1u)
            << where() << ": the slot \"" << slot << "\" pairs with the pieces of several names";
    }
}

// The level started as the program starts it, headless, in a session of its own.
struct RunningLevel {
    explicit RunningLevel(int level) {
        // Drops what the fixture logged while it loaded its own copy of the scene, so that
        // errorLines() then tells about this start alone.
        Log::clearRecent();
        Options options;
        options.headless = true;
        options.assetsDir = TAMBOREL_ASSETS_DIR;
        options.level = level;
        // Kept as a flag because the fatal ASSERT macros cannot be used in a constructor; the test
        // asserts it before it steps the backend.
        started = GameStart::prepare(game, options) == ExitStatus::Ok;
    }

    Engine game;
    // Holds on to the engine above, so it has to be declared after it and is destroyed before it.
    HeadlessBackend backend{game};
    bool started = false;
};

TEST_P(LevelSceneTest, TheLevelStartsAndPlaysWithoutAnErrorLine) {
    RunningLevel run(level());
    ASSERT_TRUE(run.started) << where();
    // Thirty steps rather than one, so that errors logged in the frames after the start are caught
    // too.
    for (int frame = 0; frame < 30; ++frame) {
        run.backend.step();
    }
    // Comparing the text with "" instead of counting lines makes a failure print the error lines
    // themselves.
    EXPECT_EQ(errorLines(), "") << where() << " logged errors while it started";
}

// The "i" toggle hides the formula in every level: in the single-loop levels as a loop-voltage
// label, in the others as an explanatory text.
TEST_P(LevelSceneTest, TheInformationToggleHidesTheFormula) {
    RunningLevel run(level());
    ASSERT_TRUE(run.started) << where();
    // One step goes by before the formula is looked up and the HUD is used through its Instance.
    run.backend.step();
    const SceneObject* formula =
        run.game.scene()->findPath("/4 - Infrastructure/level_cien/loop_volt_desc0");
    // Fatal, since the pointer is used below. It is kept across both toggles, so the same object
    // is seen to hide and to come back.
    ASSERT_NE(formula, nullptr) << where();
    PuzzleHud::Instance->showAdvInfoChb->setIsOn(false);
    // The toggle's effect is read after a further step, not straight after setIsOn().
    run.backend.step();
    EXPECT_FALSE(formula->activeSelf()) << where();
    // The return of the formula is checked only in levels with several loops; for a single-loop
    // level the test ends with the label hidden.
    if (!GameManager::Instance->IsOneLoopLevel()) {
        PuzzleHud::Instance->showAdvInfoChb->setIsOn(true);
        run.backend.step();
        EXPECT_TRUE(formula->activeSelf()) << where() << ": shown again";
    }
}

// Each test runs once per level and bears the scene's name, as in
// "Levels/LevelSceneTest.EveryPieceHasItsChildren/Scene3", so a single scene can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneTest, ::testing::ValuesIn(kLevelsWithContent),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return sceneName(level.param);
                         });

}  // namespace
}  // namespace tam
