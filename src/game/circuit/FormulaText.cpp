/*
 * Turns a level's formula rule and the facts read from the board into one line of text.
 * formulaText picks the form; the helpers build the forms that depend on which parts carry
 * current, and return an empty string when nothing is lit.
 */
#include "game/circuit/FormulaText.h"

namespace tam {
namespace {

// "V = V<first> = V<second> …": every lit bulb has the voltage of the battery.
std::string bulbChain(const std::vector<std::string>& bulbs) {
    if (bulbs.empty()) {
        return "";
    }
    std::string text = "V";
    for (const std::string& bulb : bulbs) {
        text += " = V" + bulb;
    }
    return text;
}

// " = <first>" or " = <first> + <second>" with `prefix` before each label: at most two terms.
std::string sumOfFirstTwo(const std::vector<std::string>& labels, const char* prefix) {
    if (labels.empty()) {
        return "";
    }
    // The parentheses make the prefix join a std::string first; two plain character pointers
    // cannot be added.
    std::string text = " = " + (prefix + labels[0]);
    if (labels.size() >= 2) {
        text += " + " + (prefix + labels[1]);
    }
    return text;
}

// Resistors "R1", "R2" and bulb "1" give "V = R1 + R2 = V1"; an empty group drops out together
// with its equals sign.
std::string resistorsAndBulbs(const FormulaFacts& facts) {
    if (facts.litResistors.empty() && facts.litBulbs.empty()) {
        return "";
    }
    return "V" + sumOfFirstTwo(facts.litResistors, "") + sumOfFirstTwo(facts.litBulbs, "V");
}

}  // namespace

std::string formulaText(const LevelRules& rules, const FormulaFacts& facts) {
    switch (rules.formula) {
        case Formula::Fixed:
            break;
        case Formula::PreferredOrNot:
            return std::string(facts.preferredPlugged ? rules.text : rules.otherwise);
        case Formula::BulbChain:
            return bulbChain(facts.litBulbs);
        case Formula::ResistorsAndBulbs:
            return resistorsAndBulbs(facts);
        case Formula::FixedOnceClosed:
            return facts.anyLoopClosed ? std::string(rules.text) : std::string();
    }
    // Reached by Formula::Fixed, which breaks out of the switch.
    return std::string(rules.text);
}

}  // namespace tam
