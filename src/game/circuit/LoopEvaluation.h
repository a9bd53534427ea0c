#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/circuit/LoopTable.h"
#include "game/components/ElectronicPuzzle.h"

namespace tam {

class CurrentLoopsManager;
class GameManager;

// The level controller's judgement of the circuit: which loops are closed, how brightly a
// single loop burns, and, once a frame, which components carry current. It reads only the
// controller's component list, its battery flag, its rules and the loop table built when the
// level starts, so it can be asked about a plain list of components before the level runs.
class LoopEvaluation {
  public:
    explicit LoopEvaluation(const GameManager& level) : level_(level) {}

    // Builds the level's loop table from the controller's components and `slots`.
    void buildTable(const HighlightList& slots);
    LoopTable& table() const { return table_; }

    bool IsLoopClosed(int index) const;
    // Brightness 0..1 for the bulbs of a single-loop level whose loop is (or is not) closed.
    float loopPower(bool closed) const;

    // The frame's evaluation: every component loses its current and takes the advanced
    // information flag, then every loop is asked once; the components of each closed loop carry
    // current and the display shows its flow. Returns how many loops are closed.
    int evaluate(CurrentLoopsManager* display, bool showAdvInfo);
    // A loop's state as this frame's evaluate found it; a loop it did not evaluate is asked
    // live. Only for the rest of the frame's own work: nothing moves a piece in between.
    bool closedThisFrame(int index) const;

    // The components whose name equals `name` exactly, in the controller's order.
    std::vector<ElectronicPuzzle*> named(std::string_view name) const;
    ElectronicPuzzle* firstNamed(std::string_view name) const;
    // The same, with one error line the first time a component the level's rules name is missing.
    ElectronicPuzzle* required(std::string_view name) const;
    // The alternative that makes the bulbs burn at their preferred power; none in a level
    // without alternatives.
    ElectronicPuzzle* preferredAlternative() const;

  private:
    bool singleLoopClosed() const;
    bool oneLeftOutIsTheAlternative() const;

    // The level's two alternatives, found by name the first time a rule asks for them.
    struct AlternativePieces {
        bool found = false;
        Ref<ElectronicPuzzle> first;
        Ref<ElectronicPuzzle> second;
        Ref<ElectronicPuzzle> blockedWhenReversed;
        Ref<ElectronicPuzzle> preferred;
    };
    const AlternativePieces& alternativePieces() const;

    const GameManager& level_;
    // Asking a loop refills the lists of its slots' pieces and reports an unknown loop once;
    // finding the alternatives looks them up once: caches behind questions.
    mutable LoopTable table_;
    mutable AlternativePieces alternatives_;
    mutable std::vector<std::string> reportedMissing_;
    // Filled by evaluate each frame, in loop order. Asking a loop walks every piece, and the
    // frame asks for the same loops three or four times; its capacity stays, so a frame
    // allocates nothing.
    std::vector<bool> closedThisFrame_;
};

}  // namespace tam
