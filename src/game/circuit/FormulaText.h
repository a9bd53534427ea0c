#pragma once

#include <string>
#include <vector>

#include "game/circuit/LevelRules.h"

namespace tam {

// What the board shows that the voltage formula depends on, as the level controller read it.
struct FormulaFacts {
    // The preferred alternative is plugged in (levels with alternatives).
    bool preferredPlugged = false;
    // A loop was closed in the latest frame.
    bool anyLoopClosed = false;
    // The voltage labels of the resistors and of the bulbs that carry current, in level order.
    std::vector<std::string> litResistors{};
    std::vector<std::string> litBulbs{};
};

// The level's voltage formula for the board as `facts` describe it: the rules' fixed text, or
// one built from the labels of what carries current ("V = V1 = V2", "V = R1 + R2 = V1").
std::string formulaText(const LevelRules& rules, const FormulaFacts& facts);

}  // namespace tam
