// Every scene laid out on every shape and size of window the game is made for, from a small 4:3
// one to a 4K screen, from 9:21 to 21:9, reached by resizing the window while the scene runs:
// everything a child touches or reads lies inside the window, pieces and slots stay large enough
// for a small finger and the pieces apart from each other, the controls stay off each other, the
// board and the tray, and the sky covers the whole window. A piece held while the window changes
// stays held, and one placed on the workshop's board stays in its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "play/GameState.h"
#include "play/LevelChecks.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::GameState;
using testing::pathOf;
using testing::PlayRun;
using Json = GameState::Json;

struct WindowSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The small 4:3 window first, the size the run starts at; then a tablet on its side, a tall
// phone, 21:9, 9:21 and a 4K screen.
const WindowSize kSizes[] = {{640, 480},   {1024, 768}, {800, 1280},
                             {2560, 1080}, {480, 1120}, {3840, 2160}};
// Each scene, with what is done in it before the window is resized: the workshop gets a bulb on
// its board. It comes after the levels, so that its tray offers every kind.
struct SceneRun {
    const char* name;
    const char* setUp = "";
};
const SceneRun kScenes[] = {
    {"MainMenu"},   {"Scene1"},
    {"Scene2"},     {"Scene3"},
    {"Scene4"},     {"Scene5"},
    {"Scene6"},     {"Scene7"},
    {"Scene8"},     {"Scene9"},
    {"Playground"}, {"Workshop", "drag /workshop/tray/bulb /workshop/board/cell[8] 20\nwait 3\n"}};

// Where a scene keeps its board, its tray and the pieces that rest in the tray: a level's own,
// or the workshop's, whose tray holds a stack of each kind it offers.
struct BoardParts {
    std::string board, tray, resting;
};
const BoardParts kBoardParts[] = {{"/board/panel", "/tray", "/pieces"},
                                  {"/workshop/board/panel", "/workshop/tray", "/workshop/tray"}};

// The least a button, a toggle or a level's number in the chooser is across, in pixels, on
// every window of the table.
constexpr float kLeastControl = 48;

// A picture or control on the screen, in pixels.
struct ScreenBox {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

std::optional<ScreenBox> boxOf(const Json& object) {
    const Json& rect = GameState::fieldOf(object, "", "screenRect");
    if (!rect.is_array()) {
        return std::nullopt;
    }
    return ScreenBox{rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(),
                     rect[3].get<float>()};
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    constexpr float slack = 0.5f;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > slack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > slack;
}

bool inside(const ScreenBox& box, const WindowSize& window) {
    constexpr float slack = 0.5f;
    return box.left >= -slack && box.bottom >= -slack &&
           box.right <= static_cast<float>(window.width) + slack &&
           box.top <= static_cast<float>(window.height) + slack;
}

bool isChildOf(const std::string& path, const std::string& parent) {
    return path.starts_with(parent + "/") && path.rfind('/') == parent.size();
}

const BoardParts* boardPartsOf(const GameState& state) {
    for (const BoardParts& parts : kBoardParts) {
        if (state.object(parts.board).is_object()) {
            return &parts;
        }
    }
    return nullptr;
}

bool isControl(const Json& object) {
    return GameState::componentOf(object, "Button").is_object() ||
           GameState::componentOf(object, "Toggle").is_object();
}

// The shade behind a form covers everything on purpose.
bool isShade(const Json& object) {
    return object["name"] == "shade";
}

// What a child reads or takes: controls, pictures and texts of the canvases, and in a level or
// the workshop the board, the tray, the slots and the pieces (not the workshop's electrons).
bool isShown(const Json& object) {
    if (!GameState::activeOf(object) || isShade(object) || !boxOf(object)) {
        return false;
    }
    const std::string path = pathOf(object);
    const Json& text = GameState::componentOf(object, "UiText");
    if (text.is_object()) {
        return !text["text"].get<std::string>().empty();
    }
    const bool boardOrTray = std::ranges::any_of(kBoardParts, [&path](const BoardParts& parts) {
        return path == parts.board || path == parts.tray || isChildOf(path, parts.resting);
    });
    const bool placed = isChildOf(path, "/workshop/pieces") && object["name"] != "electron";
    return isControl(object) || GameState::componentOf(object, "UiImage").is_object() ||
           boardOrTray || placed || GameState::componentOf(object, "Highlight").is_object() ||
           path == "/titleSwitch";
}

// The form a control lies on (the path of the form), or nothing for the screen's own: an open
// form lies over the screen below it and over a form it was opened from, as it should.
std::string formOf(const Json& object) {
    const std::string path = pathOf(object);
    for (std::size_t end = path.find('/', 1); end != std::string::npos;
         end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (part.ends_with("Form") || part.ends_with("/levelChooser") ||
            part.ends_with("/grownUpGate")) {
            return part;
        }
    }
    return {};
}

// The forms and screens opened over a scene, each resized through every size once open.
struct OpenForm {
    std::string name;
    std::string script;  // the lines that open it
    std::string path;    // an object of it that is shown while it is open
};

const std::string kLevelForms = "/4 - Infrastructure/ui/Forms/";
const OpenForm kForms[] = {
    {"pause", "load Scene1\nwait 3\nkey Escape\nwait 20\n", kLevelForms + "pauseForm"},
    {"levelSettings", "click \"" + kLevelForms + "pauseForm/settings\"\nwait 20\n",
     kLevelForms + "settingsForm"},
    {"levelFinished", "load Scene1\nwait 3\nkey F\nseconds 1\n", kLevelForms + "levelFinishedForm"},
    {"chooser", "load MainMenu\nwait 3\nclick /MainMenu/levels\nwait 20\n",
     "/MainMenu/levelChooser"},
    {"menuSettings", "load MainMenu\nwait 3\nclick /MainMenu/settings\nwait 20\n",
     "/MainMenu/settingsForm"},
    {"gate", "load MainMenu\nwait 3\nclick /MainMenu/rate\nwait 20\n", "/grownUpGate"},
};

// The whole table in one run of the game: every scene loaded in turn and resized through every
// size, then a level's pause form open through them all.
std::string sizesScript() {
    std::string script;
    const auto resize = [&script](const WindowSize& size) {
        script +=
            "size " + std::to_string(size.width) + " " + std::to_string(size.height) + "\nwait 2\n";
    };
    for (const SceneRun& scene : kScenes) {
        script += std::string("load ") + scene.name + "\nwait 3\n" + scene.setUp;
        for (const WindowSize& size : kSizes) {
            resize(size);
            script += "dump " + std::string(scene.name) + "_" + size.name() + ".json\n";
        }
    }
    for (const OpenForm& form : kForms) {
        script += form.script;
        for (const WindowSize& size : kSizes) {
            resize(size);
            script += "dump " + form.name + "_" + size.name() + ".json\n";
        }
    }
    return script;
}

void expectWholeAndApart(const GameState& state, const WindowSize& window) {
    std::vector<std::pair<const Json*, ScreenBox>> controls;
    for (const Json& object : state.objects()) {
        if (!isShown(object)) {
            continue;
        }
        const ScreenBox box = *boxOf(object);
        EXPECT_TRUE(inside(box, window)) << pathOf(object) << " is not whole in the window";
        if (!isControl(object)) {
            continue;
        }
        EXPECT_GE(std::min(box.width(), box.height()), kLeastControl - 0.01f)
            << pathOf(object) << " is too small for a finger";
        for (const auto& [other, otherBox] : controls) {
            if (formOf(object) == formOf(*other)) {
                EXPECT_FALSE(overlap(box, otherBox))
                    << pathOf(object) << " lies on " << pathOf(*other);
            }
        }
        controls.emplace_back(&object, box);
    }
    const BoardParts* parts = boardPartsOf(state);
    if (!parts) {
        return;
    }
    for (const std::string& area : {parts->board, parts->tray}) {
        const ScreenBox areaBox = *boxOf(state.object(area));
        for (const auto& [control, box] : controls) {
            if (formOf(*control).empty()) {
                EXPECT_FALSE(overlap(box, areaBox)) << pathOf(*control) << " lies on " << area;
            }
        }
    }
}

// Every piece rests in the tray, large enough for a small finger and off every other piece, and
// every slot is large enough for a small finger too.
void expectPiecesLargeAndApart(const GameState& state, const WindowSize& window,
                               const BoardParts& parts) {
    const float least = window.width == 1024 && window.height == 768 ? 64 : 48;
    const ScreenBox tray = *boxOf(state.object(parts.tray));
    std::vector<std::pair<const Json*, ScreenBox>> pieces;
    for (const Json* piece : state.children(parts.resting)) {
        if (!GameState::activeOf(*piece)) {
            continue;  // a kind the workshop does not offer yet
        }
        const ScreenBox box = *boxOf(*piece);
        EXPECT_GE(std::min(box.width(), box.height()), least - 0.01f)
            << pathOf(*piece) << " is too small for a finger";
        EXPECT_TRUE(box.left >= tray.left && box.right <= tray.right && box.bottom >= tray.bottom &&
                    box.top <= tray.top)
            << pathOf(*piece) << " does not lie whole in the tray";
        for (const auto& [other, otherBox] : pieces) {
            EXPECT_FALSE(overlap(box, otherBox)) << pathOf(*piece) << " lies on " << pathOf(*other);
        }
        pieces.emplace_back(piece, box);
    }
    EXPECT_FALSE(pieces.empty());
    for (const Json& slot : state.objects()) {
        if (GameState::componentOf(slot, "Highlight").is_object() && GameState::activeOf(slot)) {
            const ScreenBox box = *boxOf(slot);
            EXPECT_GE(std::min(box.width(), box.height()), kLeastControl - 0.01f)
                << pathOf(slot) << " is too small for a finger";
        }
    }
}

// The first placed piece named `name` lies in the middle of cell `index` of the workshop's board
// (row * 7 + column).
void expectPlacedInCell(const GameState& state, const std::string& name, std::size_t index) {
    std::vector<const Json*> cells = state.children("/workshop/board");
    std::erase_if(cells, [](const Json* cell) { return (*cell)["name"] != "cell"; });
    const Json& piece = state.object("/workshop/pieces/" + name);
    ASSERT_GT(cells.size(), index);
    ASSERT_TRUE(piece.is_object()) << "no " << name << " on the board";
    for (std::size_t axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(GameState::coordinate(piece, "screen", axis),
                    GameState::coordinate(*cells[index], "screen", axis), 0.5f)
            << "the " << name << " is not in its cell";
    }
}

// The sky's picture with its copies above and below covers the whole window.
void expectSkyCovers(const GameState& state, const WindowSize& window) {
    std::string background;
    for (const char* path : {"/background", "/4 - Infrastructure/background"}) {
        if (state.object(path).is_object()) {
            background = path;
        }
    }
    ASSERT_FALSE(background.empty()) << "the scene has no sky";
    const ScreenBox middle = *boxOf(state.object(background));
    // A scene without copies above and below has only the middle one.
    const ScreenBox above = boxOf(state.object(background + "/above")).value_or(middle);
    const ScreenBox below = boxOf(state.object(background + "/below")).value_or(middle);
    EXPECT_LE(middle.left, 0.5f);
    EXPECT_GE(middle.right, static_cast<float>(window.width) - 0.5f);
    EXPECT_LE(std::min(middle.bottom, below.bottom), 0.5f);
    EXPECT_GE(std::max(middle.top, above.top), static_cast<float>(window.height) - 0.5f);
}

TEST(ScreenLayout, EverySceneAndAnOpenFormFitEveryWindowTheyAreResizedTo) {
    PlayRun run;
    ASSERT_TRUE(run.playScene("MainMenu", run.write("sizes.txt", sizesScript()),
                              "--size 640x480 --test-keys --no-ads"))
        << run.output();
    for (const SceneRun& scene : kScenes) {
        const std::string name = scene.name;
        for (const WindowSize& window : kSizes) {
            SCOPED_TRACE(name + " at " + window.name());
            const GameState state(run.dump(name + "_" + window.name() + ".json"));
            ASSERT_TRUE(state.valid());
            expectWholeAndApart(state, window);
            expectSkyCovers(state, window);
            if (name.starts_with("Scene")) {
                expectPiecesLargeAndApart(state, window, kBoardParts[0]);
            } else if (name == "Workshop") {
                expectPiecesLargeAndApart(state, window, kBoardParts[1]);
                expectPlacedInCell(state, "bulb", 8);
            }
            testing::expectNoErrors(state);
        }
    }
    for (const OpenForm& form : kForms) {
        for (const WindowSize& window : kSizes) {
            SCOPED_TRACE(form.name + " at " + window.name());
            const GameState state(run.dump(form.name + "_" + window.name() + ".json"));
            ASSERT_TRUE(state.active(form.path));
            expectWholeAndApart(state, window);
        }
    }
}

// A piece held while the window turns from landscape to portrait stays under the finger and
// drops into its slot, in a level as in the workshop; one held while the window shrinks and let
// go anywhere rests within the window.
TEST(ScreenLayoutDrag, APieceHeldThroughAResizeStaysHeldAndWithinTheWindow) {
    PlayRun run;
    const std::string script = run.write("resize_drag.txt", R"(wait 3
down /pieces/bulb
move 512,384 8
size 800 1280
wait 2
dump held.json
move /board/bulb_c 10
up
wait 3
dump dropped.json
down /pieces/wire_h
move 900,700 8
size 640 480
wait 2
up
wait 3
dump shrunk.json
load Workshop
wait 3
down /workshop/tray/wire
move 300,300 8
size 480 1120
wait 2
dump workshop_held.json
move /workshop/board/cell[3] 10
up
wait 3
dump workshop_dropped.json
)");
    ASSERT_TRUE(run.play(1, script)) << run.output();

    const GameState held(run.dump("held.json"));
    ASSERT_TRUE(held.valid()) << run.output();
    const Json& bulb = held.object("/pieces/bulb");
    EXPECT_NEAR(GameState::coordinate(bulb, "screen", 0), 512, 1) << "it left the finger";
    EXPECT_NEAR(GameState::coordinate(bulb, "screen", 1), 384, 1);
    EXPECT_EQ(held.field("/4 - Infrastructure/layout", "LevelLayout", "trayBelow"), true);

    const GameState dropped(run.dump("dropped.json"));
    EXPECT_EQ(testing::circuitField(dropped, "/pieces/bulb", "SnappedTo"), "/board/bulb_c");

    const GameState shrunk(run.dump("shrunk.json"));
    const std::optional<ScreenBox> wire = boxOf(shrunk.object("/pieces/wire_h"));
    ASSERT_TRUE(wire);
    EXPECT_TRUE(inside(*wire, {640, 480})) << "the wire was let go out of reach";
    EXPECT_EQ(testing::circuitField(shrunk, "/pieces/bulb", "SnappedTo"), "/board/bulb_c")
        << "the resize took the bulb out of its slot";
    testing::expectNoErrors(shrunk);

    const GameState workshopHeld(run.dump("workshop_held.json"));
    const Json& heldWire = workshopHeld.object("/workshop/pieces/wire");
    EXPECT_NEAR(GameState::coordinate(heldWire, "screen", 0), 300, 1) << "it left the finger";
    EXPECT_NEAR(GameState::coordinate(heldWire, "screen", 1), 300, 1);
    EXPECT_EQ(workshopHeld.field("/workshop", "WorkshopLayout", "trayBelow"), true);

    const GameState workshopDropped(run.dump("workshop_dropped.json"));
    expectPlacedInCell(workshopDropped, "wire", 3);
    testing::expectNoErrors(workshopDropped);
}

}  // namespace
}  // namespace tam
