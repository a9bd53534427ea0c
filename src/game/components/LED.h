#pragma once

#include <string_view>

#include "game/components/Bulb.h"

namespace tam {

// A light-emitting diode: on the board it behaves exactly like a bulb. That it lets the current
// pass one way only is a rule of the level it is used in.
class LED : public Bulb {
  public:
    TAM_COMPONENT(LED)
};

}  // namespace tam
