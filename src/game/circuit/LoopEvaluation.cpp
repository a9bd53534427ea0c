/*
 * Judges the circuit for the level controller from which pieces are plugged in or snapped. A
 * one-loop level is decided here by counting plugged components, with an exception for a left-out
 * alternative; the other levels hand the question to the loop table. Once a frame evaluate asks
 * about each loop of the display, marks the pieces of the closed ones and keeps the answers, which
 * closedThisFrame then returns without walking the pieces again. buildTable has to run before
 * evaluate, because the pieces to mark come from the table in one-loop levels too.
 */
#include "game/circuit/LoopEvaluation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/GameManager.h"

namespace tam {
namespace {

bool sitsInSlot(const ElectronicPuzzle* component) {
    return component && component->SnappedTo;
}

}  // namespace

void LoopEvaluation::buildTable(const HighlightList& slots) {
    table_ = LoopTable(level_.LevelNumber(), level_.Rules(), level_.Elements, slots);
}

bool LoopEvaluation::IsLoopClosed(int index) const {
    if (!level_.IsOneLoopLevel()) {
        return table_.IsLoopClosed(index);
    }
    return singleLoopClosed();
}

bool LoopEvaluation::singleLoopClosed() const {
    const auto total = static_cast<long>(level_.Elements->size());
    const ElectronicPuzzleList& elements = *level_.Elements;
    const auto plugged =
        std::count_if(elements.begin(), elements.end(),
                      [](const Ref<ElectronicPuzzle>& c) { return c && c->PluggedIn(); });
    // An empty list passes as well, with 0 of 0. A null entry counts in the total but never as
    // plugged in.
    if (plugged == total) {
        return true;
    }
    // With 6 components, 6 plugged in have already closed the loop, 5 leave the decision to the
    // alternatives, and 4 or fewer mean open.
    if (plugged < total - 1) {
        return false;
    }
    return oneLeftOutIsTheAlternative();
}

// Levels 4 and 6 offer two alternatives of which only one can sit in a slot, so a complete
// circuit there leaves exactly the other one out.
bool LoopEvaluation::oneLeftOutIsTheAlternative() const {
    if (!level_.Rules().alternatives.any()) {
        return false;
    }
    const AlternativePieces& pieces = alternativePieces();
    // A reversed battery drives no current through an LED.
    if (level_.batteryRotated && sitsInSlot(pieces.blockedWhenReversed.get())) {
        // With level 6's resistor in the slot instead, the battery's direction does not matter.
        // Level 4 names no blocked piece, so its pointer is null and this branch is never taken
        // there.
        return false;
    }
    return sitsInSlot(pieces.first.get()) || sitsInSlot(pieces.second.get());
}

const LoopEvaluation::AlternativePieces& LoopEvaluation::alternativePieces() const {
    if (!alternatives_.found) {
        const Alternatives& names = level_.Rules().alternatives;
        // Set before the lookups, so a piece that is missing stays null and is not searched for
        // again. The component list must be complete before the first question that gets here.
        alternatives_.found = true;
        alternatives_.first = required(names.first);
        alternatives_.second = required(names.second);
        alternatives_.blockedWhenReversed =
            names.blockedWhenReversed.empty() ? nullptr : firstNamed(names.blockedWhenReversed);
        // Needs no report of its own: the preferred name repeats one of the two above, the second
        // in level 4 and the first in level 6.
        alternatives_.preferred = firstNamed(names.preferred);
    }
    return alternatives_;
}

ElectronicPuzzle* LoopEvaluation::preferredAlternative() const {
    return level_.Rules().alternatives.any() ? alternativePieces().preferred.get() : nullptr;
}

float LoopEvaluation::loopPower(bool closed) const {
    if (!closed) {
        return 0;
    }
    const LevelRules& rules = level_.Rules();
    const Alternatives& alternatives = rules.alternatives;
    if (alternatives.any()) {
        // Level 4 gives 1.0 with the wire in its slot and 0.5 otherwise; level 6 gives 0.25 with
        // the resistor and a third otherwise.
        return sitsInSlot(preferredAlternative()) ? alternatives.powerWithPreferred
                                                  : alternatives.powerOtherwise;
    }
    return rules.loopPower;
}

// A piece is lit while any loop it is placed in is closed, so a piece shared by several loops
// follows the closed one and the pieces of a branch that is still open stay dark.
int LoopEvaluation::evaluate(CurrentLoopsManager* display, bool showAdvInfo) {
    closedThisFrame_.clear();
    for (const auto& component : *level_.Elements) {
        if (ElectronicPuzzle* c = component.get()) {
            // All marks are cleared before any loop is asked, because the second pass only sets
            // them. Writing each loop's state straight to its pieces would let an open level 5
            // branch darken the battery it shares with a closed one.
            c->LoopIsClosed = false;
            c->ShowAdvInfo = showAdvInfo;
        }
    }
    int closedLoops = 0;
    // Without a display no loop is asked: every component stays dark and the result is 0.
    const int loops = display ? display->NumberOfLoops() : 0;
    for (int index = 0; index < loops; ++index) {
        const bool closed = IsLoopClosed(index);
        closedThisFrame_.push_back(closed);
        if (closed) {
            // Held here: a slot-defined loop's list is refilled at the next call.
            const auto members = table_.GetPiecesInLoop(index);
            for (const auto& component : *members) {
                if (ElectronicPuzzle* c = component.get()) {
                    c->LoopIsClosed = true;
                }
            }
        }
        display->SetCurrentLoopVisible(index, closed);
        closedLoops += closed ? 1 : 0;
    }
    return closedLoops;
}

bool LoopEvaluation::closedThisFrame(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < closedThisFrame_.size()) {
        return closedThisFrame_[static_cast<std::size_t>(index)];
    }
    // Reached before the first evaluate, after one without a display, and for an index outside the
    // display's loops.
    return IsLoopClosed(index);
}

std::vector<ElectronicPuzzle*> LoopEvaluation::named(std::string_view name) const {
    std::vector<ElectronicPuzzle*> found;
    for (const auto& component : *level_.Elements) {
        if (ElectronicPuzzle* c = component.get(); c && c->object().name() == name) {
            found.push_back(c);
        }
    }
    return found;
}

ElectronicPuzzle* LoopEvaluation::firstNamed(std::string_view name) const {
    for (const auto& component : *level_.Elements) {
        if (ElectronicPuzzle* c = component.get(); c && c->object().name() == name) {
            return c;
        }
    }
    return nullptr;
}

ElectronicPuzzle* LoopEvaluation::required(std::string_view name) const {
    ElectronicPuzzle* component = firstNamed(name);
    if (!component && std::find(reportedMissing_.begin(), reportedMissing_.end(), name) ==
                          reportedMissing_.end()) {
        reportedMissing_.emplace_back(name);
        Log::error("GameManager: level " + std::to_string(level_.LevelNumber()) +
                   " has no component named " + std::string(name) +
                   ", its loop cannot close without it");
    }
    return component;
}

}  // namespace tam
