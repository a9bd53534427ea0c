#pragma once

#include <map>
#include <memory>
#include <set>

#include "game/components/ElectronicPuzzle.h"
#include "game/dragsnap/Highlight.h"

namespace tam {

struct LevelRules;

// The loops of the level being played. Most levels have one loop made of every component;
// levels 5 and 7 define their loops by the slots that make them up, level 8 by named
// components (the level's rules say which). Filled once when a level starts, read every frame;
// loops are numbered from 0 and match the level's current-flow overlays.
class PuzzleInLevel {
  public:
    // Loop index → its components (the level's own list where a loop is every component).
    static std::map<int, std::shared_ptr<const ElectronicPuzzleList>> LoopElements;
    // Loop index → its slots.
    static std::map<int, HighlightList> LoopHighs;

    // Rebuilds both tables for level `scene` from all its components and slots.
    static void InitLoopElements(int scene, std::shared_ptr<const ElectronicPuzzleList> allEl,
                                 const HighlightList& allHighs);
    // The components of the loop: the stored list where the loop has one, otherwise the pieces
    // that sit in the loop's slots right now.
    static std::shared_ptr<const ElectronicPuzzleList> GetLoopElements(int loopIndex);
    // The components current runs through while the loop is closed: the pieces in its slots
    // where the loop has slots (loop 0 of level 5 too, which also lists every component),
    // otherwise its components.
    static std::shared_ptr<const ElectronicPuzzleList> GetPiecesInLoop(int loopIndex);
    // A new list of the loop's slots that hold a piece, in table order.
    static HighlightList GetSnappedHighlights(int loopIndex);
    // Whether current flows in the loop: every slot filled where the loop has slots (with the
    // short circuit of level 7), every component plugged in elsewhere. An index the level does
    // not define is reported once and counts as open.
    static bool IsLoopClosed(int loopIndex, int scene);
    // Empty tables, as before the first level.
    static void resetStatics();

  private:
    // The pieces in the loop's slots, refilled in place: a steady frame allocates nothing. The
    // list is read before the next call for the same loop.
    static std::shared_ptr<const ElectronicPuzzleList> piecesInSlots(const HighlightList& slots,
                                                                     int loopIndex);
    static bool shortCircuited(const LevelRules& rules);
    static void checkBridgeSlots(const LevelRules& rules);
    static void reportUndefined(int loopIndex);

    static std::map<int, std::shared_ptr<ElectronicPuzzleList>> placed_;
    static int level_;
    static std::set<int> reportedUndefined_;
};

}  // namespace tam
