/*
 * Checks which loops the GameManager counts as closed, and the lamp power of single-loop levels,
 * on small hand-made boards. Circuit fills the controller's component list, has it build its loop
 * tables from the slots, and then links components and slots as a finished drag would. The tables
 * of Row values go through check(), which places, switches and sets the battery before it reads
 * any loop. Each row gets a new Circuit, because placements are not undone. The last tests leave
 * names out and read the log for the report.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/circuit/GameManager.h"
#include "game/components/ElectronicPuzzle.h"
#include "game/components/Switch.h"
#include "game/dragsnap/Highlight.h"

namespace tam {
namespace {

// A level's components and slots as plain objects, with the controller's rules on top. Nothing
// is started: the rules read only the component list, the links and the battery flag.
class Circuit {
  public:
    // `{"wire"}` makes a plain component and `{"switch", true}` one that can be turned on.
    struct Part {
        std::string name;
        bool isSwitch = false;
    };

    Circuit(int level, const std::vector<Part>& parts, const std::vector<std::string>& slotNames)
        : scene_("Scene" + std::to_string(level), level),
          controller(scene_.create("4 - Infrastructure").addComponent<GameManager>()) {
        // The order of `parts` becomes the order of Elements, which tests compare with lists of
        // names and which decides which of several equal names is placed first.
        for (const Part& part : parts) {
            SceneObject& object = scene_.create(part.name);
            ElectronicPuzzle& component = part.isSwitch ? object.addComponent<Switch>()
                                                        : object.addComponent<ElectronicPuzzle>();
            controller.Elements->emplace_back(&component);
        }
        for (const std::string& name : slotNames) {
            slots_.emplace_back(&scene_.create(name).addComponent<Highlight>());
        }
        // Comes last, when the component list and the slots are complete: the loop tables are
        // built from them here.
        controller.InitLoopElements(slots_);
    }

    // The first free component of that name goes into the first free slot of that name.
    void place(std::string_view component, std::string_view slotName) {
        ElectronicPuzzle* piece = free(component);
        Highlight* slot = emptySlot(slotName);
        // A failed ASSERT leaves only this function, not the test that called it, so the loop
        // checks still run afterwards and may fail as well. The first failure names the pair that
        // could not be placed.
        ASSERT_TRUE(piece && slot) << component << " -> " << slotName;
        // Both ends of the link are needed: free() skips a component by its SnappedTo and
        // emptySlot() skips a slot by its SnappedPuzzle. With one end missing, a second "bulb"
        // would take the same piece or the same slot again.
        piece->SnappedTo = slot;
        slot->SnappedPuzzle = piece;
    }
    // Places every named component into its own "<name>_c" slot.
    void placeAll(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            place(name, name + "_c");
        }
    }
    // Each part bearing the name must have been made with isSwitch, as the cast is not checked. An
    // unknown name turns nothing on and gives no failure.
    void switchOn(std::string_view name) {
        for (auto* c : controller.GetPuzzlesByName(name)) {
            static_cast<Switch*>(c)->On = true;
        }
    }
    std::vector<std::string> names(const ElectronicPuzzleList& list) const {
        std::vector<std::string> out;
        for (const auto& c : list) {
            out.push_back(c->object().name());
        }
        return out;
    }
    // Asks for loops 0 to count - 1, so the position in the result is the loop number.
    std::vector<bool> loops(int count) const {
        std::vector<bool> closed;
        for (int i = 0; i < count; ++i) {
            closed.push_back(controller.IsLoopClosed(i));
        }
        return closed;
    }

  private:
    // Goes through the components in list order, so of three parts named "bulb" the first call to
    // place() takes the first and the next call the second. Null when none is left.
    ElectronicPuzzle* free(std::string_view name) {
        for (auto* c : controller.GetPuzzlesByName(name)) {
            if (!c->SnappedTo) {
                return c;
            }
        }
        return nullptr;
    }
    // Takes the whole slot name, so "bulb_c" does not find "bulb_c1". Slots of the same name are
    // filled in the order they were given.
    Highlight* emptySlot(std::string_view name) {
        for (const auto& s : slots_) {
            if (s->object().name() == name && !s->SnappedPuzzle) {
                return s.get();
            }
        }
        return nullptr;
    }

    // Has to be declared before the controller: members are initialised in the order of their
    // declaration, and the controller is a component of an object made in this scene.
    Scene scene_;

  public:
    GameManager& controller;

  private:
    HighlightList slots_;
};

// One row: what is placed (component → slot), which switches are on, the battery's direction,
// and the expected closure of every loop (and, for single-loop levels, the lamp power).
struct Row {
    const char* label;
    std::vector<std::pair<std::string, std::string>> placed;
    std::vector<std::string> on;
    bool reversed;
    std::vector<bool> closed;
    // A negative value means that the power is not checked. Zero is a real expectation: a row with
    // an open loop asks for power 0.
    float power = -1;
};

// Leaves the circuit changed, so a second row on the same one would start from the first row's
// placements and switches.
void check(Circuit& circuit, const Row& row) {
    SCOPED_TRACE(row.label);
    for (const auto& [component, slot] : row.placed) {
        circuit.place(component, slot);
    }
    for (const std::string& name : row.on) {
        circuit.switchOn(name);
    }
    circuit.controller.batteryRotated = row.reversed;
    // The row decides how many loops are asked: `{true}` reads loop 0 alone, while three values
    // read loops 0 to 2. Comparing whole vectors shows the state of each loop in a failure.
    EXPECT_EQ(circuit.loops(static_cast<int>(row.closed.size())), row.closed);
    if (row.power >= 0) {
        EXPECT_FLOAT_EQ(circuit.controller.GetLoopPower(0), row.power);
    }
}

// The pairs for components that go into the slot named after them: "wire" gives ("wire",
// "wire_c").
std::vector<std::pair<std::string, std::string>> ownSlots(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> placed;
    for (const std::string& name : names) {
        placed.emplace_back(name, name + "_c");
    }
    return placed;
}

TEST(LoopRules, OneLoopLevelsAreOneToFourAndSix) {
    for (int level = 1; level <= 9; ++level) {
        Circuit circuit(level, {}, {});
        // True for 1, 2, 3, 4 and 6, false for 5, 7, 8 and 9. The level number at the end tells
        // which round failed.
        EXPECT_EQ(circuit.controller.IsOneLoopLevel(), level < 5 || level == 6) << level;
    }
}

// With an empty component list there is nothing left to place, so the loop counts as closed and
// gives full power instead of failing on the empty list.
TEST(LoopRules, ASingleLoopLevelWithoutComponentsIsClosed) {
    Circuit circuit(2, {}, {});
    EXPECT_TRUE(circuit.controller.IsLoopClosed(0));
    EXPECT_FLOAT_EQ(circuit.controller.GetLoopPower(0), 1);
}

TEST(LoopRules, Level1) {
    const std::vector<std::string> all{"battery", "bulb", "wire"};
    for (const Row& row : {
             Row{"everything in its slot", ownSlots(all), {}, false, {true}, 1},
             Row{"the wire left out", ownSlots({"battery", "bulb"}), {}, false, {false}, 0},
         }) {
        // Built inside the loop, so the row without the wire does not inherit the wire placed by
        // the row before it.
        Circuit circuit(1, {{"battery"}, {"bulb"}, {"wire"}}, {"battery_c", "bulb_c", "wire_c"});
        check(circuit, row);
    }
}

// The loop's list holds the unplaced components as well, and that is what keeps the loop open:
// with "bulb2" and "wire3" still out, all six names are listed and the loop is not closed. Once
// they are in, it closes and the power is 0.5, against 1 in level 1 with its single bulb.
TEST(LoopRules, Level3ListsEveryComponentPlacedOrNotAndBurnsAtHalfPower) {
    const std::vector<std::string> all{"battery", "bulb", "bulb2", "wire", "wire2", "wire3"};
    std::vector<Circuit::Part> parts;
    std::vector<std::string> slots;
    for (const std::string& name : all) {
        parts.push_back({name});
        slots.push_back(name + "_c");
    }
    // Used for both stages on purpose, so the same board is seen to go from open to closed.
    Circuit circuit(3, parts, slots);
    circuit.placeAll({"battery", "bulb", "wire", "wire2"});
    EXPECT_EQ(circuit.controller.Loops().GetLoopElements(0), circuit.controller.Elements)
        << "the controller's own list";
    EXPECT_EQ(circuit.names(*circuit.controller.Loops().GetLoopElements(0)), all);
    EXPECT_FALSE(circuit.controller.IsLoopClosed(0));

    circuit.placeAll({"bulb2", "wire3"});
    EXPECT_TRUE(circuit.controller.IsLoopClosed(0));
    EXPECT_FLOAT_EQ(circuit.controller.GetLoopPower(0), 0.5f);
}

// Either alternative completes the loop, but the lamp power differs: 1 with the wire and 0.5 with
// the resistor. The last three rows each take away one condition, namely the switch, both
// alternatives or the bulb, and expect an open loop with power 0.
TEST(LoopRules, Level4WireOrResistor) {
    const std::vector<Circuit::Part> parts{
        {"battery"}, {"bulb"}, {"switch", true}, {"wire"}, {"resistor"}};
    const std::vector<std::string> slots{"battery_c", "bulb_c", "switch_c", "wire_c", "resistor_c"};
    for (const Row& row : {
             Row{"switch on, the wire in",
                 ownSlots({"battery", "bulb", "switch", "wire"}),
                 {"switch"},
                 false,
                 {true},
                 1},
             Row{"switch on, the resistor in",
                 ownSlots({"battery", "bulb", "switch", "resistor"}),
                 {"switch"},
                 false,
                 {true},
                 0.5f},
             Row{"switch off, the wire in",
                 ownSlots({"battery", "bulb", "switch", "wire"}),
                 {},
                 false,
                 {false},
                 0},
             Row{"neither alternative",
                 ownSlots({"battery", "bulb", "switch"}),
                 {"switch"},
                 false,
                 {false},
                 0},
             Row{"the bulb left out",
                 ownSlots({"battery", "switch", "wire"}),
                 {"switch"},
                 false,
                 {false},
                 0},
         }) {
        Circuit circuit(4, parts, slots);
        check(circuit, row);
    }
}

// Reversing the battery opens the loop only while the LED is the part in use; with the resistor
// in, closure and power stay the same. The powers are 1/3 with the LED, written as the nearest
// float, and 1/4 with the resistor.
TEST(LoopRules, Level6TheLedBlocksAReversedBattery) {
    const std::vector<Circuit::Part> parts{{"battery"}, {"bulb"}, {"led"}, {"resistor"}};
    const std::vector<std::string> slots{"battery_c", "bulb_c", "led_c", "resistor_c"};
    for (const Row& row : {
             Row{"the LED in",
                 ownSlots({"battery", "bulb", "led"}),
                 {},
                 false,
                 {true},
                 0.33333334f},
             Row{"the LED in, battery reversed",
                 ownSlots({"battery", "bulb", "led"}),
                 {},
                 true,
                 {false},
                 0},
             Row{"the resistor in",
                 ownSlots({"battery", "bulb", "resistor"}),
                 {},
                 false,
                 {true},
                 0.25f},
             Row{"the resistor in, battery reversed",
                 ownSlots({"battery", "bulb", "resistor"}),
                 {},
                 true,
                 {true},
                 0.25f},
             Row{"neither", ownSlots({"battery", "bulb"}), {}, false, {false}, 0},
         }) {
        Circuit circuit(6, parts, slots);
        check(circuit, row);
    }
}

// "bulb_c", "bulb_c1" and "bulb_c2" are three separate slots, as are the "503" and "505" ones with
// and without the 1, so the rows below have to name the slot for each piece.
const std::vector<std::string> kLevel5Slots{"battery_c", "502_c",  "504_c", "bulb_c1", "bulb_c2",
                                            "503_c1",    "505_c1", "503_c", "505_c",   "bulb_c"};

std::vector<Circuit::Part> level5Parts() {
    // Three bulbs and two parts named "505", because that many slots take them when the board is
    // full. The switch goes into "503_c1", a slot that does not bear its name.
    return {{"battery"}, {"502"},          {"504"}, {"bulb"}, {"bulb"},
            {"bulb"},    {"switch", true}, {"505"}, {"503"},  {"505"}};
}

TEST(LoopRules, Level5LoopsAreTheirSlots) {
    const std::vector<std::pair<std::string, std::string>> common{
        {"battery", "battery_c"}, {"502", "502_c"}, {"504", "504_c"}};
    // Takes its argument by value and puts the shared placements in front, so `common` stays
    // unchanged for the next row.
    auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
        more.insert(more.begin(), common.begin(), common.end());
        return more;
    };
    // Here a loop closes when its slots are filled: the three common slots and "bulb_c1" close
    // loop 0, while "bulb_c2", "503_c1" and "505_c1" in place of "bulb_c1" close loop 1. Loop 1
    // closes although its switch is off, so the switch counts as a filled slot and nothing more.
    for (const Row& row : {
             Row{"nothing placed", {}, {}, false, {false, false, false}},
             Row{"loop 0 filled", with({{"bulb", "bulb_c1"}}), {}, false, {true, false, false}},
             Row{"loop 1 filled, its switch off",
                 with({{"bulb", "bulb_c2"}, {"switch", "503_c1"}, {"505", "505_c1"}}),
                 {},
                 false,
                 {false, true, false}},
             Row{"every slot filled",
                 with({{"bulb", "bulb_c1"},
                       {"bulb", "bulb_c2"},
                       {"switch", "503_c1"},
                       {"505", "505_c1"},
                       {"503", "503_c"},
                       {"505", "505_c"},
                       {"bulb", "bulb_c"}}),
                 {},
                 false,
                 {true, true, true}},
         }) {
        Circuit circuit(5, level5Parts(), kLevel5Slots);
        check(circuit, row);
    }
}

// The lists of the two loops are made differently. Loop 0 returns the controller's own list with
// all ten parts, though just three are placed, while loop 1 returns what sits in its slots. The
// "503" in "503_c" is missing from loop 1, whose slot is "503_c1".
TEST(LoopRules, Level5Loop0IsEveryComponentWhileLoop1IsWhatSitsInItsSlots) {
    Circuit circuit(5, level5Parts(), kLevel5Slots);
    circuit.place("battery", "battery_c");
    circuit.place("bulb", "bulb_c2");
    circuit.place("503", "503_c");
    EXPECT_EQ(circuit.controller.Loops().GetLoopElements(0), circuit.controller.Elements);
    EXPECT_EQ(circuit.names(*circuit.controller.Loops().GetLoopElements(1)),
              (std::vector<std::string>{"battery", "bulb"}));
}

// There is no slot named after "wire": the two wires of the parts list go into "resist_c1" and
// "resist_c2", where the resistor can go as well.
const std::vector<std::string> kLevel7Slots{"battery_c",         "7-6_c",           "7-1_c",
                                            "bulb_horiz_down_c", "bulb_horiz_up_c", "resist_c1",
                                            "resist_c2"};
const std::vector<Circuit::Part> kLevel7Parts{
    {"battery"},       {"7-6"},    {"7-1"},  {"bulb_horiz_down"},
    {"bulb_horiz_up"}, {"resist"}, {"wire"}, {"wire"}};

// Wires in both resistor slots open loop 0 even when its five own slots are filled, while loop 1
// closes. With the resistor in one of them, both loops are closed. The last row shows that loop 1
// does not need the bulbs.
TEST(LoopRules, Level7TwoWiresShortTheBulbs) {
    const std::vector<std::pair<std::string, std::string>> loop0{
        {"battery", "battery_c"},
        {"7-6", "7-6_c"},
        {"7-1", "7-1_c"},
        {"bulb_horiz_down", "bulb_horiz_down_c"},
        {"bulb_horiz_up", "bulb_horiz_up_c"}};
    auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
        more.insert(more.begin(), loop0.begin(), loop0.end());
        return more;
    };
    for (const Row& row : {
             Row{"loop 0 alone", with({}), {}, false, {true, false}},
             Row{"a resistor and a wire",
                 with({{"resist", "resist_c1"}, {"wire", "resist_c2"}}),
                 {},
                 false,
                 {true, true}},
             Row{"two wires",
                 with({{"wire", "resist_c1"}, {"wire", "resist_c2"}}),
                 {},
                 false,
                 {false, true}},
             Row{"two wires, loop 0 incomplete",
                 {{"battery", "battery_c"},
                  {"7-6", "7-6_c"},
                  {"7-1", "7-1_c"},
                  {"wire", "resist_c1"},
                  {"wire", "resist_c2"}},
                 {},
                 false,
                 {false, true}},
         }) {
        Circuit circuit(7, kLevel7Parts, kLevel7Slots);
        check(circuit, row);
    }
}

// One piece in a shared slot counts for both loops at once, so the lists of loops 0 and 1 are
// equal while just the battery and "7-6" are in.
TEST(LoopRules, Level7LoopsShareTheirCommonSlots) {
    Circuit circuit(7, kLevel7Parts, kLevel7Slots);
    circuit.place("battery", "battery_c");
    circuit.place("7-6", "7-6_c");
    const std::vector<std::string> both{"battery", "7-6"};
    EXPECT_EQ(circuit.names(*circuit.controller.Loops().GetLoopElements(0)), both);
    EXPECT_EQ(circuit.names(*circuit.controller.Loops().GetLoopElements(1)), both);
    const HighlightList snapped = circuit.controller.Loops().GetSnappedHighlights(1);
    // Fatal, since the two lines below index the list.
    ASSERT_EQ(snapped.size(), 2u);
    EXPECT_EQ(snapped[0]->object().name(), "battery_c");
    EXPECT_EQ(snapped[1]->object().name(), "7-6_c");
}

// A name in the loop table takes every slot that bears it. Loop 0 gets the two battery slots, and
// loop 1 gets these and the two resistor slots, which makes four.
TEST(LoopRules, Level7TwoSlotsOfOneNameBothBelongToBothLoops) {
    Circuit circuit(7, {{"battery"}, {"battery"}},
                    {"battery_c", "battery_c", "resist_c1", "resist_c2"});
    EXPECT_EQ(circuit.controller.Loops().LoopHighs.at(0).size(), 2u);
    EXPECT_EQ(circuit.controller.Loops().LoopHighs.at(1).size(), 4u);
}

// Level 8 goes by named components and level 7 by slots. The level 8 circuit is still alive when
// level 7 is built, so a table shared between controllers would show up here as a LoopElements
// that is not empty.
TEST(LoopRules, Level7RightAfterLevel8GoesByItsSlots) {
    Circuit level8(8, {{"battery"}}, {});
    Circuit level7(7, kLevel7Parts, kLevel7Slots);
    EXPECT_TRUE(level7.controller.Loops().LoopElements.empty());
    EXPECT_TRUE(level7.controller.Loops().GetLoopElements(0)->empty());
}

// The parts "Battery" and "battery_c" are there to be passed over: they would be taken if names
// were compared without regard to case or by their beginning.
const std::vector<Circuit::Part> kLevel8Parts{
    {"battery"}, {"buzzer"}, {"switch1", true}, {"switch2", true}, {"bulb_horiz"},
    {"8-7"},     {"8-4"},    {"8-1"},           {"Battery"},       {"battery_c"}};
const std::vector<std::string> kLevel8Slots{"battery_c",    "buzzer_c", "switch1_c", "switch2_c",
                                            "bulb_horiz_c", "8-7_c",    "8-4_c",     "8-1_c"};

TEST(LoopRules, Level8LoopsAreNamedComponents) {
    const std::vector<std::string> wires{"battery", "8-7", "8-4", "8-1"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), wires.begin(), wires.end());
        return ownSlots(more);
    };
    // Unlike in level 5, a switch that is off keeps its loops open. With all parts placed and just
    // "switch2" on, loops 2 and 3 close while 0 and 1 stay open; turning on "switch1" too closes
    // all four.
    for (const Row& row : {
             Row{"loop 0 with switch1 on",
                 with({"buzzer", "switch1"}),
                 {"switch1"},
                 false,
                 {true, false, false, false}},
             Row{"loop 0 with switch1 off",
                 with({"buzzer", "switch1"}),
                 {},
                 false,
                 {false, false, false, false}},
             Row{"every part, switch2 on",
                 with({"buzzer", "switch1", "switch2", "bulb_horiz"}),
                 {"switch2"},
                 false,
                 {false, false, true, true}},
             Row{"every part, both on",
                 with({"buzzer", "switch1", "switch2", "bulb_horiz"}),
                 {"switch1", "switch2"},
                 false,
                 {true, true, true, true}},
         }) {
        Circuit circuit(8, kLevel8Parts, kLevel8Slots);
        check(circuit, row);
    }
}

// Nothing is placed, yet each loop lists six components: the lists come from the names in the
// rules, not from what sits in the slots.
TEST(LoopRules, Level8BatteryIsInEveryLoopByItsExactName) {
    Circuit circuit(8, kLevel8Parts, kLevel8Slots);
    for (int loop = 0; loop < 4; ++loop) {
        const std::vector<std::string> names =
            circuit.names(*circuit.controller.Loops().GetLoopElements(loop));
        EXPECT_EQ(std::count(names.begin(), names.end(), "battery"), 1) << loop;
        EXPECT_EQ(std::count(names.begin(), names.end(), "Battery"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "battery_c"), 0);
        EXPECT_EQ(names.size(), 6u);
    }
}

// Of the four parts only the first and the last match, at positions 0 and 3; "wire2" differs in
// length and "Wire" in case. Comparing pointers, not names, shows that both are the listed objects
// and in the right order.
TEST(LoopRules, GetPuzzlesByNameMatchesWholeNamesInListOrder) {
    Circuit circuit(1, {{"wire"}, {"wire2"}, {"Wire"}, {"wire"}}, {});
    std::vector<const ElectronicPuzzle*> found;
    for (const ElectronicPuzzle* c : circuit.controller.GetPuzzlesByName("wire")) {
        found.push_back(c);
    }
    const ElectronicPuzzleList& all = *circuit.controller.Elements;
    EXPECT_EQ(found, (std::vector<const ElectronicPuzzle*>{all[0].get(), all[3].get()}));
}

// ---- Scenes that lack what the rules name ----

bool loggedError(std::string_view text) {
    for (const LogLine& line : Log::recent()) {
        // The whole text has to match, so a change to the wording of a message needs the same
        // change in the tests that look for it.
        if (line.level == LogLevel::Error && line.text == text) {
            return true;
        }
    }
    return false;
}

TEST(LoopRules, AnUndefinedLoopIsOpenAndReportedOnce) {
    // Cleared before the circuit is built, so the count below takes in reports from the
    // construction and from the queries alike.
    Log::clearRecent();
    Circuit circuit(7, kLevel7Parts, kLevel7Slots);
    EXPECT_FALSE(circuit.controller.IsLoopClosed(3));
    // A second query for the same loop, which must not add a second line. An undefined loop still
    // gives a list that can be used, just an empty one.
    EXPECT_TRUE(circuit.controller.Loops().GetLoopElements(3)->empty());
    EXPECT_FALSE(circuit.controller.IsLoopClosed(-1));
    int lines = 0;
    for (const LogLine& line : Log::recent()) {
        // The comparison adds 1 for each matching line. The query for loop -1 has to come out open
        // too, but its report is not counted.
        lines += line.text == "LoopTable: loop 3 is not defined in level 7 and counts as open";
    }
    EXPECT_EQ(lines, 1);

    Circuit level1(1, {}, {});
    // A single-loop level defines loop 0 alone, so loop 2 is open even here, where loop 0 of a
    // board without components would count as closed.
    EXPECT_FALSE(level1.controller.Loops().IsLoopClosed(2));
    EXPECT_TRUE(level1.controller.Loops().GetLoopElements(2)->empty());
}

TEST(LoopRules, Level4WithoutItsAlternativesIsOpenAndSaysWhy) {
    Log::clearRecent();
    Circuit circuit(4, {{"battery"}, {"bulb"}}, {"battery_c", "bulb_c"});
    circuit.place("battery", "battery_c");
    EXPECT_FALSE(circuit.controller.IsLoopClosed(0));
    // Asked twice to show that the reports are not repeated: two missing names and two queries
    // must leave two lines, not four.
    EXPECT_FALSE(circuit.controller.IsLoopClosed(0));
    EXPECT_TRUE(loggedError(
        "GameManager: level 4 has no component named wire, its loop cannot close without it"));
    EXPECT_TRUE(loggedError(
        "GameManager: level 4 has no component named resistor, its loop cannot close without it"));
    // Counts lines of any level, so nothing besides the two reports may be logged, neither while
    // the circuit is built nor during the queries.
    EXPECT_EQ(Log::recent().size(), 2u);
}

TEST(LoopRules, Level7WithoutResistorSlotsIsReportedAndNeverShorted) {
    Log::clearRecent();
    Circuit circuit(7, {{"battery"}, {"wire"}}, {"battery_c"});
    // Checked before anything is placed or asked: the missing slot is reported while the loop
    // tables are being built, which is why the log is cleared ahead of the circuit.
    EXPECT_TRUE(
        loggedError("LoopTable: level 7 has no slot named resist_c1, wires there cannot "
                    "short-circuit the bulbs"));
    circuit.place("battery", "battery_c");
    // The loops hold only the slots that exist, here "battery_c", so the battery alone closes
    // both. Missing resistor slots do not count as two wires, which would have opened loop 0.
    EXPECT_EQ(circuit.loops(2), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace tam
