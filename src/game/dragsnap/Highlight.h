#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tam {

class Puzzle;

// A slot of the board. Its marker child lights up while a piece that may snap in hovers near.
class Highlight : public Component {
  public:
    TAM_COMPONENT(Highlight)

    // The piece that occupies the slot, or none.
    Ref<Puzzle> SnappedPuzzle;
};

// Slots of a level or of one loop.
using HighlightList = std::vector<Ref<Highlight>>;

}  // namespace tam
