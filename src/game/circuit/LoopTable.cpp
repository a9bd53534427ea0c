/*
 * Turns a level's rules into numbered loops and answers whether a loop is closed and which pieces
 * it runs through. The constructor resolves the names to slots and components once; later calls
 * read the live state of those objects, so moving a piece changes the next answer. Two maps keyed
 * by loop index hold the loops, and an index can be in both, as loop 0 of level 5 is: its slots
 * then decide whether it is closed, while GetLoopElements still returns the stored list.
 */
#include "game/circuit/LoopTable.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/circuit/LevelRules.h"

namespace tam {
namespace {

// The members of `all` whose name is exactly one of `names`, in the order of `all`.
template <class T>
std::vector<Ref<T>> named(const std::vector<Ref<T>>& all, LoopNames names) {
    std::vector<Ref<T>> members;
    for (const Ref<T>& ref : all) {
        // Null entries are skipped, a name without a match adds nothing, and several objects
        // sharing a listed name all become members.
        if (const T* member = ref.get();
            member &&
            std::find(names.begin(), names.end(), member->object().name()) != names.end()) {
            members.push_back(ref);
        }
    }
    return members;
}

bool allPluggedIn(const ElectronicPuzzleList& loop) {
    // True for an empty list; a null entry counts as not plugged in.
    return std::all_of(loop.begin(), loop.end(),
                       [](const Ref<ElectronicPuzzle>& c) { return c && c->PluggedIn(); });
}

bool allHoldAPiece(const HighlightList& slots) {
    return std::all_of(slots.begin(), slots.end(),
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

bool holds(const Highlight* slot, std::string_view pieceName) {
    // A null slot and an empty slot both give false, so callers can pass the result of firstNamed
    // unchecked.
    const Puzzle* piece = slot ? slot->SnappedPuzzle.get() : nullptr;
    return piece && piece->object().name() == pieceName;
}

const std::shared_ptr<const ElectronicPuzzleList>& noComponents() {
    // One shared empty list, so callers can dereference the result without a null check and a
    // repeated request allocates nothing.
    static const auto none = std::make_shared<const ElectronicPuzzleList>();
    return none;
}

}  // namespace

LoopTable::LoopTable(int level, const LevelRules& rules,
                     std::shared_ptr<const ElectronicPuzzleList> allEl,
                     const HighlightList& allHighs)
    : rules_(&rules), level_(level) {
    if (!allEl) {
        allEl = noComponents();
    }
    // A loop's number is its position in the rules, so the order of the entries there must match
    // the overlays.
    int loop = 0;
    for (const auto& names : rules.componentLoops) {
        LoopElements[loop++] = std::make_shared<const ElectronicPuzzleList>(named(*allEl, names));
    }
    loop = 0;
    for (const auto& names : rules.slotLoops) {
        HighlightList& slots = LoopHighs[loop] = named(allHighs, names);
        placed_[loop] = std::make_shared<ElectronicPuzzleList>();
        // A slot holds at most one piece, so this capacity covers each later refill; level 5's
        // loop 2 reserves 8 when each of its names matches one slot.
        placed_[loop]->reserve(slots.size());
        ++loop;
    }
    if (rules.shortCircuit.any()) {
        // Has to follow the slot loops above, since it looks the bridge slots up in LoopHighs.
        checkBridgeSlots();
    }
    if (rules.everyComponentIsLoop0) {
        // Comes last because it moves the list that the component loops above read. Level 8 turns
        // the flag off, as this would replace its own loop 0.
        LoopElements[0] = std::move(allEl);
    }
}

std::shared_ptr<const ElectronicPuzzleList> LoopTable::GetLoopElements(int loopIndex) {
    if (auto stored = LoopElements.find(loopIndex); stored != LoopElements.end()) {
        return stored->second;
    }
    auto slots = LoopHighs.find(loopIndex);
    if (slots == LoopHighs.end()) {
        reportUndefined(loopIndex);
        return noComponents();
    }
    return piecesInSlots(slots->second, loopIndex);
}

std::shared_ptr<const ElectronicPuzzleList> LoopTable::GetPiecesInLoop(int loopIndex) {
    // Slots are tried first here, the reverse of GetLoopElements. For loop 0 of level 5 that gives
    // the pieces placed in the branch instead of every component.
    if (auto slots = LoopHighs.find(loopIndex); slots != LoopHighs.end()) {
        return piecesInSlots(slots->second, loopIndex);
    }
    return GetLoopElements(loopIndex);
}

std::shared_ptr<const ElectronicPuzzleList> LoopTable::piecesInSlots(const HighlightList& slots,
                                                                     int loopIndex) {
    std::shared_ptr<ElectronicPuzzleList>& placed = placed_[loopIndex];
    if (!placed) {
        placed = std::make_shared<ElectronicPuzzleList>();
    }
    // Clearing keeps the capacity but also empties the list an earlier caller may still hold, as
    // both share the same object.
    placed->clear();
    for (const Ref<Highlight>& slot : slots) {
        // A snapped puzzle that is not an ElectronicPuzzle is left out of the list, although it
        // does fill its slot for IsLoopClosed.
        if (auto* component =
                slot ? dynamic_cast<ElectronicPuzzle*>(slot->SnappedPuzzle.get()) : nullptr) {
            placed->emplace_back(component);
        }
    }
    return placed;
}

HighlightList LoopTable::GetSnappedHighlights(int loopIndex) {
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

bool LoopTable::IsLoopClosed(int loopIndex) {
    // Tested before LoopElements so that level 5's loop 0 closes when its four slots are full, not
    // when every component is plugged in. A default table has no rules and falls through to the
    // report below.
    if (rules_ && !rules_->slotLoops.empty()) {
        auto slots = LoopHighs.find(loopIndex);
        if (slots == LoopHighs.end()) {
            reportUndefined(loopIndex);
            return false;
        }
        // In level 7, wires in both resistor slots with loop 1 complete open loop 0 even though
        // its slots are full, while loop 1 stays closed. The index test comes first, so the bridge
        // is examined only for the shorted loop.
        const bool shorted = rules_->shortCircuit.any() &&
                             loopIndex == rules_->shortCircuit.shortedLoop && shortCircuited();
        return allHoldAPiece(slots->second) && !shorted;
    }
    auto loop = LoopElements.find(loopIndex);
    if (loop == LoopElements.end()) {
        reportUndefined(loopIndex);
        return false;
    }
    return allPluggedIn(*loop->second);
}

// Bridging pieces in both bridge slots of a complete bridge loop bypass the shorted loop.
bool LoopTable::shortCircuited() const {
    const ShortCircuit& bridge = rules_->shortCircuit;
    auto bridgeLoop = LoopHighs.find(bridge.bridgeLoop);
    if (bridgeLoop == LoopHighs.end() || !allHoldAPiece(bridgeLoop->second)) {
        return false;
    }
    // Both slots must hold the piece: one wire and one resistor bypass nothing, and both loops of
    // level 7 can then be closed together.
    return std::all_of(std::begin(bridge.bridgeSlots), std::end(bridge.bridgeSlots),
                       [&](std::string_view slot) {
                           return holds(firstNamed(bridgeLoop->second, slot), bridge.piece);
                       });
}

void LoopTable::checkBridgeSlots() {
    const ShortCircuit& bridge = rules_->shortCircuit;
    // Checked while building because a missing slot is silent later: it just never holds the
    // piece, so the short circuit never occurs.
    for (std::string_view name : bridge.bridgeSlots) {
        if (!firstNamed(LoopHighs[bridge.bridgeLoop], name)) {
            Log::error("LoopTable: level " + std::to_string(level_) + " has no slot named " +
                       std::string(name) + ", " + std::string(bridge.piece) +
                       "s there cannot short-circuit the bulbs");
        }
    }
}

void LoopTable::reportUndefined(int loopIndex) {
    // The insert succeeds only for an index not seen before, which keeps a loop asked for every
    // frame from filling the log.
    if (reportedUndefined_.insert(loopIndex).second) {
        Log::error("LoopTable: loop " + std::to_string(loopIndex) + " is not defined in level " +
                   std::to_string(level_) + " and counts as open");
    }
}

}  // namespace tam
