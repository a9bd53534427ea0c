/*
 * Works out which loops a level's circuit has and whether each one is closed. InitLoopElements
 * fills two static tables for the scene, and the queries read them: LoopHighs holds loops defined
 * by slots, LoopElements holds loops defined by components. Slot loops are judged by what their
 * slots hold at the moment of the call, so the tables need no refresh when a piece is moved.
 * Before the first InitLoopElements both tables are empty, and a loop asked for then is reported
 * as undefined and counts as open.
 */
#include "game/circuit/PuzzleInLevel.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace tam {
namespace {

using Names = std::span<const std::string_view>;

// Level 5: the loops by slot names.
constexpr std::string_view kLevel5Loop0[] = {"battery_c", "502_c", "504_c", "bulb_c1"};
constexpr std::string_view kLevel5Loop1[] = {"battery_c", "502_c",  "504_c",
                                             "bulb_c2",   "503_c1", "505_c1"};
constexpr std::string_view kLevel5Loop2[] = {"battery_c", "502_c", "504_c", "503_c1",
                                             "505_c1",    "503_c", "505_c", "bulb_c"};
// The position in this array becomes the loop index, so reordering the entries renumbers the
// loops.
constexpr Names kLevel5[] = {kLevel5Loop0, kLevel5Loop1, kLevel5Loop2};

// Level 7: the loops by slot names; wires fit the resistor slots.
constexpr std::string_view kLevel7Loop0[] = {"battery_c", "7-6_c", "7-1_c", "bulb_horiz_down_c",
                                             "bulb_horiz_up_c"};
// This has to stay loop 1 and keep both resist names: shortCircuited and checkResistorSlots look
// them up there.
constexpr std::string_view kLevel7Loop1[] = {"battery_c", "7-6_c", "7-1_c", "resist_c1",
                                             "resist_c2"};
constexpr Names kLevel7[] = {kLevel7Loop0, kLevel7Loop1};

// Level 8: the loops by component names.
constexpr std::string_view kLevel8Loop0[] = {"battery", "buzzer", "switch1", "8-7", "8-4", "8-1"};
constexpr std::string_view kLevel8Loop1[] = {"battery", "bulb_horiz", "switch1",
                                             "8-7",     "8-4",        "8-1"};
constexpr std::string_view kLevel8Loop2[] = {"battery", "bulb_horiz", "switch2",
                                             "8-7",     "8-4",        "8-1"};
constexpr std::string_view kLevel8Loop3[] = {"battery", "buzzer", "switch2", "8-7", "8-4", "8-1"};
constexpr Names kLevel8[] = {kLevel8Loop0, kLevel8Loop1, kLevel8Loop2, kLevel8Loop3};

// The members of `all` whose name is exactly one of `names`, in the order of `all`.
template <class T>
std::vector<Ref<T>> named(const std::vector<Ref<T>>& all, Names names) {
    // An empty reference is skipped, and a name without a match shortens the result without any
    // report. Objects that share a listed name are all kept.
    std::vector<Ref<T>> members;
    for (const Ref<T>& ref : all) {
        if (const T* member = ref.get();
            member && std::ranges::find(names, member->object().name()) != names.end()) {
            members.push_back(ref);
        }
    }
    return members;
}

// An empty list gives true, because all_of finds no element that fails; an empty reference in the
// list gives false.
bool allPluggedIn(const ElectronicPuzzleList& loop) {
    return std::ranges::all_of(loop,
                               [](const Ref<ElectronicPuzzle>& c) { return c && c->PluggedIn(); });
}

bool allHoldAPiece(const HighlightList& slots) {
    return std::ranges::all_of(slots,
                               [](const Ref<Highlight>& s) { return s && s->SnappedPuzzle; });
}

const Highlight* firstNamed(const HighlightList& slots, std::string_view name) {
    for (const Ref<Highlight>& ref : slots) {
        if (const Highlight* slot = ref.get(); slot && slot->object().name() == name) {
            return slot;
        }
    }
    return nullptr;
}

// A missing slot and an empty one both answer false. The name has to match in full, so "wire2"
// would not count.
bool holdsAWire(const Highlight* slot) {
    const Puzzle* piece = slot ? slot->SnappedPuzzle.get() : nullptr;
    return piece && piece->object().name() == "wire";
}

}  // namespace

std::map<int, std::shared_ptr<const ElectronicPuzzleList>> PuzzleInLevel::LoopElements;
std::map<int, HighlightList> PuzzleInLevel::LoopHighs;
int PuzzleInLevel::level_ = 0;
// Loop indices already logged for the current level, so that a query repeated every frame writes a
// single line.
std::set<int> PuzzleInLevel::reportedUndefined_;

void PuzzleInLevel::InitLoopElements(int scene, std::shared_ptr<const ElectronicPuzzleList> allEl,
                                     const HighlightList& allHighs) {
    // Clearing first keeps loops of the previous level out of a level that defines fewer, and lets
    // the same index be reported again in the new level.
    LoopElements.clear();
    LoopHighs.clear();
    level_ = scene;
    reportedUndefined_.clear();
    // With an empty list in place of null, the code below and IsLoopClosed can dereference the
    // pointer without a test.
    if (!allEl) {
        allEl = std::make_shared<const ElectronicPuzzleList>();
    }
    if (scene == 8) {
        for (int k = 0; k < static_cast<int>(std::size(kLevel8)); ++k) {
            LoopElements[k] =
                std::make_shared<const ElectronicPuzzleList>(named(*allEl, kLevel8[k]));
        }
        // Returning here keeps the filtered loop 0; the last line of the method would replace it
        // with the list of every component.
        return;
    }
    if (scene == 7) {
        for (int k = 0; k < static_cast<int>(std::size(kLevel7)); ++k) {
            LoopHighs[k] = named(allHighs, kLevel7[k]);
        }
        checkResistorSlots();
        // LoopElements stays empty for scene 7, so GetLoopElements builds its answer from the
        // slots for both loops.
        return;
    }
    // Scene 5 does not return after this, so it also gets the full component list as loop 0.
    // GetLoopElements(0) then answers with every component, while loops 1 and 2 are built from
    // their slots.
    if (scene == 5) {
        for (int k = 0; k < static_cast<int>(std::size(kLevel5)); ++k) {
            LoopHighs[k] = named(allHighs, kLevel5[k]);
        }
    }
    LoopElements[0] = std::move(allEl);
}

std::shared_ptr<const ElectronicPuzzleList> PuzzleInLevel::GetLoopElements(int loopIndex) {
    if (auto stored = LoopElements.find(loopIndex); stored != LoopElements.end()) {
        return stored->second;
    }
    // A new list is built on each call that gets here. An index found in neither table is reported
    // by GetSnappedHighlights and yields an empty list, not null.
    auto placed = std::make_shared<ElectronicPuzzleList>();
    for (const Ref<Highlight>& slot : GetSnappedHighlights(loopIndex)) {
        // Neither pointer needs a test, since GetSnappedHighlights has dropped empty references
        // and empty slots. A piece that is not an ElectronicPuzzle is left out, so the list can be
        // shorter than the number of filled slots.
        if (auto* component = dynamic_cast<ElectronicPuzzle*>(slot->SnappedPuzzle.get())) {
            placed->emplace_back(component);
        }
    }
    return placed;
}

HighlightList PuzzleInLevel::GetSnappedHighlights(int loopIndex) {
    HighlightList snapped;
    auto slots = LoopHighs.find(loopIndex);
    if (slots == LoopHighs.end()) {
        reportUndefined(loopIndex);
        return snapped;
    }
    for (const Ref<Highlight>& slot : slots->second) {
        if (slot && slot->SnappedPuzzle) {
            snapped.push_back(slot);
        }
    }
    return snapped;
}

// The table is chosen by `scene`, not by level_, so the caller has to pass the number the tables
// were built for. In scene 7, loop 0 with all its slots filled is closed; once loop 1 is filled
// too, with wires in both resistor slots, loop 0 reads open and loop 1 closed.
bool PuzzleInLevel::IsLoopClosed(int loopIndex, int scene) {
    if (scene == 5 || scene == 7) {
        auto slots = LoopHighs.find(loopIndex);
        if (slots == LoopHighs.end()) {
            reportUndefined(loopIndex);
            return false;
        }
        return allHoldAPiece(slots->second) && !(scene == 7 && loopIndex == 0 && shortCircuited());
    }
    auto loop = LoopElements.find(loopIndex);
    if (loop == LoopElements.end()) {
        reportUndefined(loopIndex);
        return false;
    }
    return allPluggedIn(*loop->second);
}

// Level 7: wires in both resistor slots of a complete loop 1 bypass the bulbs of loop 0.
bool PuzzleInLevel::shortCircuited() {
    auto resistorLoop = LoopHighs.find(1);
    if (resistorLoop == LoopHighs.end() || !allHoldAPiece(resistorLoop->second)) {
        return false;
    }
    // One wire beside another kind of piece is not enough. A resistor slot the level lacks makes
    // firstNamed return null, which also leaves loop 0 unaffected.
    return holdsAWire(firstNamed(resistorLoop->second, "resist_c1")) &&
           holdsAWire(firstNamed(resistorLoop->second, "resist_c2"));
}

void PuzzleInLevel::checkResistorSlots() {
    for (std::string_view name : {"resist_c1", "resist_c2"}) {
        // The [] operator would insert an empty loop 1 if there were none, so this check belongs
        // after InitLoopElements has filled the entry.
        if (!firstNamed(LoopHighs[1], name)) {
            Log::error("PuzzleInLevel: level 7 has no slot named " + std::string(name) +
                       ", wires there cannot short-circuit the bulbs");
        }
    }
}

void PuzzleInLevel::reportUndefined(int loopIndex) {
    // insert sets `second` to true only when the index was not in the set yet.
    if (reportedUndefined_.insert(loopIndex).second) {
        Log::error("PuzzleInLevel: loop " + std::to_string(loopIndex) +
                   " is not defined in level " + std::to_string(level_) + " and counts as open");
    }
}

void PuzzleInLevel::resetStatics() {
    LoopElements.clear();
    LoopHighs.clear();
    level_ = 0;
    reportedUndefined_.clear();
}

}  // namespace tam
