#pragma once

#include <map>
#include <memory>
#include <set>

#include "game/components/ElectronicPuzzle.h"
#include "game/dragsnap/Highlight.h"

namespace tam {

struct LevelRules;

// The loops of one level, held by its controller. Most levels have one loop made of every
// component; levels 5 and 7 define their loops by the slots that make them up, level 8 by named
// components (the level's rules say which). Built once when the level starts, read every frame;
// loops are numbered from 0 and match the level's current-flow overlays.
class LoopTable {
  public:
    // No loops: every loop asked for is reported once and counts as open.
    LoopTable() = default;
    // The loops of `level` under `rules`, from all its components and slots. `rules` must
    // outlive the table (the level's rules are constants).
    LoopTable(int level, const LevelRules& rules, std::shared_ptr<const ElectronicPuzzleList> allEl,
              const HighlightList& allHighs);

    // Loop index → its components (the level's own list where a loop is every component).
    std::map<int, std::shared_ptr<const ElectronicPuzzleList>> LoopElements;
    // Loop index → its slots.
    std::map<int, HighlightList> LoopHighs;

    // The components of the loop: the stored list where the loop has one, otherwise the pieces
    // that sit in the loop's slots right now.
    std::shared_ptr<const ElectronicPuzzleList> GetLoopElements(int loopIndex);
    // The components current runs through while the loop is closed: the pieces in its slots
    // where the loop has slots (loop 0 of level 5 too, which also lists every component),
    // otherwise its components.
    std::shared_ptr<const ElectronicPuzzleList> GetPiecesInLoop(int loopIndex);
    // A new list of the loop's slots that hold a piece, in table order.
    HighlightList GetSnappedHighlights(int loopIndex);
    // Whether current flows in the loop: every slot filled where the loop has slots (with the
    // short circuit of level 7), every component plugged in elsewhere. An index the level does
    // not define is reported once and counts as open.
    bool IsLoopClosed(int loopIndex);

  private:
    // The pieces in the loop's slots, refilled in place: a steady frame allocates nothing. The
    // list is read before the next call for the same loop.
    std::shared_ptr<const ElectronicPuzzleList> piecesInSlots(const HighlightList& slots,
                                                              int loopIndex);
    bool shortCircuited() const;
    void checkBridgeSlots();
    void reportUndefined(int loopIndex);

    const LevelRules* rules_ = nullptr;
    int level_ = 0;
    std::map<int, std::shared_ptr<ElectronicPuzzleList>> placed_;
    std::set<int> reportedUndefined_;
};

}  // namespace tam
