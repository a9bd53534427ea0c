#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace tam {

// Where the pieces of a level wait in the tray: in rows from the top, the tallest pieces first
// (the scene's order breaks ties, so the battery leads), each row centred, and the rows spread
// over the whole height of the tray, so that every piece is as far from its neighbours as the
// tray allows and none lies on another.
class TrayLayout {
  public:
    // The least room kept between two pieces and between a piece and the tray's rim, in world
    // units.
    static constexpr float Gap = 0.12f;

    // The centre of each piece, given the sizes the pieces rest at (world units, in the order
    // of the scene). False when they do not all fit; the places are given all the same, the last
    // rows below the tray.
    static bool arrange(const Rect& tray, const std::vector<Vec2>& sizes,
                        std::vector<Vec2>& centres);
};

}  // namespace tam
