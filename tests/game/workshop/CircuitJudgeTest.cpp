/*
 * Lays small circuits on a workshop board, turns the board into a graph and checks what the judge
 * says of it. Ring builds a closed loop as a list of pieces, and the small helpers each take such
 * a list by value and return a changed copy, so one base loop serves several cases. The table
 * cases compare the power of one kind of piece and the short circuit flag. The motor test reads
 * the signed current instead, since direction matters there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/workshop/CircuitJudge.h"
#include "game/workshop/WorkshopBoard.h"
#include "support/CaseName.h"

namespace tam {
namespace {

// A piece put on the board: column, row (0 at the bottom), kind, quarter turns, lever.
struct Placed {
    int column;
    int row;
    PieceKind kind;
    int turns = 0;
    bool on = true;
};

// A ring three cells high or two: `top` and `bottom` run west to east between corners, and a
// middle row (when given) joins its pieces to the ring's sides with three-armed wires.
std::vector<Placed> Ring(const std::vector<PieceKind>& top, const std::vector<PieceKind>& bottom,
                         const std::vector<PieceKind>& middle = {}) {
    const int right = static_cast<int>(top.size()) + 1;
    const int topRow = middle.empty() ? 1 : 2;
    // A corner with 0 turns opens west and south, and each turn moves it on counterclockwise. So 1
    // suits the top left, 2 the bottom left and 3 the bottom right.
    std::vector<Placed> ring = {{0, topRow, PieceKind::WireCorner, 1},
                                {right, topRow, PieceKind::WireCorner, 0},
                                {0, 0, PieceKind::WireCorner, 2},
                                {right, 0, PieceKind::WireCorner, 3}};
    for (int i = 0; i < static_cast<int>(top.size()); ++i) {
        ring.push_back({i + 1, topRow, top[static_cast<std::size_t>(i)]});
        ring.push_back({i + 1, 0, bottom[static_cast<std::size_t>(i)]});
        if (!middle.empty()) {
            ring.push_back({i + 1, 1, middle[static_cast<std::size_t>(i)]});
        }
    }
    if (!middle.empty()) {
        // One turn points the middle arm east into the row, three turns point it west. The middle
        // row thus lies in parallel with the top and bottom rows.
        ring.push_back({0, 1, PieceKind::WireT, 1});
        ring.push_back({right, 1, PieceKind::WireT, 3});
    }
    return ring;
}

struct BoardCase {
    std::string name;
    std::vector<Placed> pieces;
    // Whether the verdict must report a short circuit; the powers are checked in either case.
    bool shortCircuit;
    // The power of every piece of `kind` on the board, in board order (0 where it is dark).
    PieceKind kind;
    std::vector<float> powers;
};

class SmallBoards : public ::testing::TestWithParam<BoardCase> {};

TEST_P(SmallBoards, LightWhatTheCircuitDrives) {
    const BoardCase& test = GetParam();
    WorkshopBoard board;
    for (const Placed& placed : test.pieces) {
        // A later piece in the same cell replaces the earlier one, which is why a case swaps a
        // piece by Without and then With.
        board.At(placed.column, placed.row) = {placed.kind, placed.turns, placed.on};
    }
    std::vector<int> cellOf;
    const CircuitGraph graph = board.Graph(&cellOf);
    const CircuitVerdict verdict = CircuitJudge().Judge(graph);

    EXPECT_EQ(verdict.shortCircuit, test.shortCircuit);
    std::vector<float> powers;
    for (std::size_t i = 0; i < graph.parts.size(); ++i) {
        // Parts are numbered without the empty cells, so cellOf leads from a part back to its
        // cell, counted row by row: cell = row * kColumns + column.
        const int cell = cellOf[i];
        if (board.At(cell % WorkshopBoard::kColumns, cell / WorkshopBoard::kColumns).piece ==
            test.kind) {
            powers.push_back(verdict.Power(i));
        }
    }
    // Compared exactly, with no tolerance. The length counts too: a dark piece gives a 0, a
    // missing one gives no entry.
    EXPECT_EQ(powers, test.powers);
}

using K = PieceKind;

std::vector<Placed> With(std::vector<Placed> pieces, Placed extra) {
    pieces.push_back(extra);
    return pieces;
}

std::vector<Placed> Without(std::vector<Placed> pieces, int column, int row) {
    std::erase_if(pieces, [&](const Placed& p) { return p.column == column && p.row == row; });
    return pieces;
}

std::vector<Placed> Lever(std::vector<Placed> pieces, int column, int row, bool on) {
    for (Placed& p : pieces) {
        if (p.column == column && p.row == row) {
            p.on = on;
        }
    }
    return pieces;
}

// Half a turn for every piece of the kind, which swaps its two ends in place.
std::vector<Placed> TurnedRound(std::vector<Placed> pieces, K kind) {
    for (Placed& p : pieces) {
        p.turns += p.kind == kind ? 2 : 0;
    }
    return pieces;
}

// Turns by place rather than by kind, for boards where two pieces of one kind must face different
// ways.
std::vector<Placed> TurnAt(std::vector<Placed> pieces, int column, int row, int turns) {
    for (Placed& p : pieces) {
        p.turns += p.column == column && p.row == row ? turns : 0;
    }
    return pieces;
}

const std::vector<Placed> kLoop = Ring({K::Bulb}, {K::Battery});
const std::vector<Placed> kSwitched = Ring({K::Bulb, K::Switch}, {K::Battery, K::Wire});
// The battery drives its current east out of +, round the ring and so westwards along the top:
// the LED sits below, where the current runs its way.
const std::vector<Placed> kWithLed = Ring({K::Bulb, K::Wire}, {K::Led, K::Battery});

// Equal loads in a row share the drive: one battery over two bulbs gives 1/2 = 0.5 each, two
// batteries over two bulbs give 2/2 = 1. An LED or a resistor counts as one such load, so it also
// brings a bulb to 0.5. Branches side by side each get the full 1. The blocked LED cases look at
// the bulb, which lights either way round, so its darkness shows that the LED stopped the current.
INSTANTIATE_TEST_SUITE_P(
    Workshop, SmallBoards,
    ::testing::Values(
        BoardCase{"Loop", kLoop, false, K::Bulb, {1.0f}},
        BoardCase{"BrokenLoop", Without(kLoop, 2, 1), false, K::Bulb, {0.0f}},
        BoardCase{"TurnedCornerBreaksIt",
                  With(Without(kLoop, 2, 1), {2, 1, K::WireCorner, 1}),
                  false,
                  K::Bulb,
                  {0.0f}},
        BoardCase{"SwitchOn", kSwitched, false, K::Bulb, {1.0f}},
        BoardCase{"SwitchOff", Lever(kSwitched, 2, 1, false), false, K::Bulb, {0.0f}},
        BoardCase{"LedForward", kWithLed, false, K::Led, {0.5f}},
        BoardCase{"LedReversedBlocks", TurnedRound(kWithLed, K::Battery), false, K::Bulb, {0.0f}},
        BoardCase{"LedTurnedRoundBlocks", TurnedRound(kWithLed, K::Led), false, K::Bulb, {0.0f}},
        BoardCase{"BothTurnedRoundLight",
                  TurnedRound(TurnedRound(kWithLed, K::Led), K::Battery),
                  false,
                  K::Bulb,
                  {0.5f}},
        BoardCase{"ShortCircuit", Ring({K::Wire}, {K::Battery}), true, K::Battery, {0.0f}},
        BoardCase{
            "BulbBesideAShort", Ring({K::Wire}, {K::Battery}, {K::Bulb}), true, K::Bulb, {0.0f}},
        BoardCase{"TwoInARow",
                  Ring({K::Bulb, K::Bulb}, {K::Battery, K::Wire}),
                  false,
                  K::Bulb,
                  {0.5f, 0.5f}},
        BoardCase{
            "TwoBranches", Ring({K::Bulb}, {K::Battery}, {K::Bulb}), false, K::Bulb, {1.0f, 1.0f}},
        BoardCase{"ResistorDims",
                  Ring({K::Bulb, K::Resistor}, {K::Battery, K::Wire}),
                  false,
                  K::Bulb,
                  {0.5f}},
        BoardCase{"TwoBatteriesInARow",
                  Ring({K::Bulb, K::Bulb}, {K::Battery, K::Battery}),
                  false,
                  K::Bulb,
                  {1.0f, 1.0f}},
        BoardCase{"BatteriesAgainstEachOther",
                  TurnAt(Ring({K::Bulb, K::Wire}, {K::Battery, K::Battery}), 2, 0, 2),
                  false,
                  K::Bulb,
                  {0.0f}},
        BoardCase{"Motor", Ring({K::Motor}, {K::Battery}), false, K::Motor, {1.0f}},
        BoardCase{"PieceAlone", {{3, 3, K::Bulb}}, false, K::Bulb, {0.0f}},
        BoardCase{"EmptyBoard", {}, false, K::Bulb, {}}),
    testing::CaseName());

// Signed current through the first motor found, or 0 when the board has none, which looks the same
// as a motor at rest.
double MotorCurrent(const std::vector<Placed>& pieces) {
    WorkshopBoard board;
    for (const Placed& placed : pieces) {
        board.At(placed.column, placed.row) = {placed.kind, placed.turns, placed.on};
    }
    std::vector<int> cellOf;
    const CircuitGraph graph = board.Graph(&cellOf);
    const CircuitVerdict verdict = CircuitJudge().Judge(graph);
    for (std::size_t i = 0; i < graph.parts.size(); ++i) {
        const int cell = cellOf[i];
        if (board.At(cell % WorkshopBoard::kColumns, cell / WorkshopBoard::kColumns).piece ==
            K::Motor) {
            return verdict.current[i];
        }
    }
    return 0.0;
}

TEST(CircuitJudge, TheMotorTurnsTheWayTheCurrentRunsAndAsFastAsItsShare) {
    // The battery at (2, 0) drives the current round the ring and eastwards through the motor at
    // (1, 0), which counts as positive. Turning the battery flips the sign, and a bulb in the top
    // row halves the amount.
    const std::vector<Placed> fan = Ring({K::Wire, K::Wire}, {K::Motor, K::Battery});
    const std::vector<Placed> slowFan = Ring({K::Bulb, K::Wire}, {K::Motor, K::Battery});
    EXPECT_GT(MotorCurrent(fan), 0.9);
    EXPECT_LT(MotorCurrent(TurnedRound(fan, K::Battery)), -0.9);
    EXPECT_NEAR(MotorCurrent(slowFan), 0.5, 0.01);
}

}  // namespace
}  // namespace tam
