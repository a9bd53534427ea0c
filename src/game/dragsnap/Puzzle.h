#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tam {

class Highlight;

// A piece that can be dragged and snapped into a slot. The circuit components build on it.
class Puzzle : public Behaviour {
  public:
    TAM_COMPONENT(Puzzle)

    // The slot the piece sits in, or none.
    Ref<Highlight> SnappedTo;

    // Takes the piece out of its slot: the slot forgets it (when it still holds this piece) and
    // the piece forgets the slot.
    void Unsnap();
};

}  // namespace tam
