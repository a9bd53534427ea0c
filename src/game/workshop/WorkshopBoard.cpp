/*
 * Keeps the pieces in a flat row-major vector and turns them into the graph that the circuit judge
 * works on. Graph gives each filled cell one part and names every side its terminals face by a
 * point number from SidePoint. Neighbours join with no search, because the side they share yields
 * the same number from both cells.
 */
#include "game/workshop/WorkshopBoard.h"

#include <algorithm>
#include <cstddef>

namespace tam {
namespace {

constexpr int kVerticalEdges = WorkshopBoard::kRows * (WorkshopBoard::kColumns + 1);
constexpr int kHorizontalEdges = (WorkshopBoard::kRows + 1) * WorkshopBoard::kColumns;

}  // namespace

WorkshopBoard::WorkshopBoard() : cells_(static_cast<std::size_t>(kColumns * kRows)) {}

// Neither coordinate is checked: column 7 of row 0 would give index 7, the first cell of row 1, so
// callers stay within the grid.
WorkshopCell& WorkshopBoard::At(int column, int row) {
    return cells_[static_cast<std::size_t>(CellIndex(column, row))];
}

const WorkshopCell& WorkshopBoard::At(int column, int row) const {
    return cells_[static_cast<std::size_t>(CellIndex(column, row))];
}

bool WorkshopBoard::Inside(int column, int row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

void WorkshopBoard::Clear() {
    std::fill(cells_.begin(), cells_.end(), WorkshopCell{});
}

bool WorkshopBoard::Empty() const {
    return std::none_of(cells_.begin(), cells_.end(),
                        [](const WorkshopCell& cell) { return cell.piece.has_value(); });
}

// The points of the graph are the edges of the grid: a cell's east side is the same point as
// its right neighbour's west side. Vertical edges come first, row by row, then horizontal ones.
int WorkshopBoard::SidePoint(int column, int row, Side side) {
    switch (side) {
        case Side::West:
            // A row has eight vertical edges for its seven cells: the east side of column 2 in row
            // 1 is 8 + 2 + 1 = 11, as is the west side of column 3.
            return row * (kColumns + 1) + column;
        case Side::East:
            return row * (kColumns + 1) + column + 1;
        case Side::South:
            return kVerticalEdges + row * kColumns + column;
        case Side::North:
            // Rows count upwards, so the north side of column 2 in row 0 is 40 + 7 + 2 = 49, the
            // south side of the cell above it.
            return kVerticalEdges + (row + 1) * kColumns + column;
    }
    return CircuitPart::kNoPoint;
}

CircuitGraph WorkshopBoard::Graph(std::vector<int>* cellOf) const {
    CircuitGraph graph;
    graph.pointCount = kVerticalEdges + kHorizontalEdges;
    if (cellOf != nullptr) {
        cellOf->clear();
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const WorkshopCell& cell = At(column, row);
            if (!cell.piece) {
                continue;
            }
            const PieceTerminals terminals = TerminalsOf(*cell.piece);
            CircuitPart part{.role = terminals.role, .on = cell.on};
            for (std::size_t i = 0; i < terminals.sides.size(); ++i) {
                if (terminals.sides[i]) {
                    // Turning changes the point but not the terminal's index, so the sign of a
                    // current keeps its meaning however the piece lies.
                    part.terminals[i] =
                        SidePoint(column, row, Turned(*terminals.sides[i], cell.quarterTurns));
                }
            }
            graph.parts.push_back(part);
            if (cellOf != nullptr) {
                cellOf->push_back(CellIndex(column, row));
            }
        }
    }
    return graph;
}

}  // namespace tam
