#include "game/dragsnap/Puzzle.h"

#include "game/dragsnap/Highlight.h"

namespace tam {

void Puzzle::Unsnap() {
    // A slot that has meanwhile taken another piece keeps that one.
    if (Highlight* slot = SnappedTo.get(); slot && slot->SnappedPuzzle == this) {
        slot->SnappedPuzzle = nullptr;
    }
    SnappedTo = nullptr;
}

}  // namespace tam
