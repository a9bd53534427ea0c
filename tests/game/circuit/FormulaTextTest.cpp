/*
 * Runs formulaText once per row of a table and compares the returned string with the row's
 * expected one. A row pairs a kind of formula with the facts of a board, while the two fixed texts
 * in the rules are the same for every row. Because the facts are plain values, a case needs no
 * game objects and no frames.
 */
#include "game/circuit/FormulaText.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace tam {
namespace {

struct FormulaTextCase {
    const char* name;
    Formula formula;
    FormulaFacts facts;
    const char* expected;
};

class FormulaTextTest : public ::testing::TestWithParam<FormulaTextCase> {};

// The formula for each kind of level, from nothing but the facts of the board: no scene.
TEST_P(FormulaTextTest, SaysWhatTheBoardShows) {
    const FormulaTextCase& c = GetParam();
    LevelRules rules;
    rules.formula = c.formula;
    // Set for every kind, also for those that build their text from lit parts, and different from
    // the other text, so a wrong choice shows in the result.
    rules.text = "V = V1 + V2";
    rules.otherwise = "V = V1";
    EXPECT_EQ(formulaText(rules, c.facts), c.expected);
}

const FormulaFacts kNothing{};
const FormulaFacts kClosed{.anyLoopClosed = true};
const FormulaFacts kPreferred{.preferredPlugged = true};
const FormulaFacts kThreeBulbs{.litBulbs = {"1", "2", "3"}};
const FormulaFacts kOneResistor{.litResistors = {"R1"}};
// R3 is one more than the formula has room for: the lit parts give "V = R1 + R2 = V1 + V2".
const FormulaFacts kEverything{.litResistors = {"R1", "R2", "R3"}, .litBulbs = {"1", "2"}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, FormulaTextTest,
    ::testing::Values(
        FormulaTextCase{"FixedWhateverTheBoard", Formula::Fixed, kEverything, "V = V1 + V2"},
        FormulaTextCase{"PreferredPlugged", Formula::PreferredOrNot, kPreferred, "V = V1 + V2"},
        FormulaTextCase{"PreferredOut", Formula::PreferredOrNot, kNothing, "V = V1"},
        FormulaTextCase{"ChainOfNoBulbIsEmpty", Formula::BulbChain, kNothing, ""},
        FormulaTextCase{"ChainOfEveryLitBulb", Formula::BulbChain, kThreeBulbs, "V = V1 = V2 = V3"},
        FormulaTextCase{"NothingLitIsEmpty", Formula::ResistorsAndBulbs, kNothing, ""},
        FormulaTextCase{"OneResistor", Formula::ResistorsAndBulbs, kOneResistor, "V = R1"},
        FormulaTextCase{"BulbsBeyondTwoLeftOut", Formula::ResistorsAndBulbs, kThreeBulbs,
                        "V = V1 + V2"},
        FormulaTextCase{"ResistorsThenBulbs", Formula::ResistorsAndBulbs, kEverything,
                        "V = R1 + R2 = V1 + V2"},
        FormulaTextCase{"OpenLoopsSayNothing", Formula::FixedOnceClosed, kNothing, ""},
        FormulaTextCase{"AClosedLoopShowsTheText", Formula::FixedOnceClosed, kClosed,
                        "V = V1 + V2"}),
    testing::CaseName());

}  // namespace
}  // namespace tam
