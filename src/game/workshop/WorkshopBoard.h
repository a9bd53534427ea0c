#pragma once

#include <optional>
#include <vector>

#include "game/workshop/CircuitGraph.h"
#include "game/workshop/WorkshopPiece.h"

namespace tam {

// One cell of the workshop's board: the piece in it, if any, how far it is turned, and a
// switch's lever.
struct WorkshopCell {
    std::optional<PieceKind> piece;
    int quarterTurns = 0;
    bool on = false;
};

// The workshop's open board: a grid of cells, every one taking every piece. Two pieces side by
// side join where both have a terminal on the side they share.
class WorkshopBoard {
  public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 5;

    WorkshopBoard();

    WorkshopCell& At(int column, int row);
    const WorkshopCell& At(int column, int row) const;
    static bool Inside(int column, int row);
    void Clear();
    bool Empty() const;

    // The board as the judge sees it, one part per filled cell in row-major order; `cellOf`
    // gets the cell index of each part.
    CircuitGraph Graph(std::vector<int>* cellOf = nullptr) const;
    static int CellIndex(int column, int row) { return row * kColumns + column; }

  private:
    static int SidePoint(int column, int row, Side side);

    std::vector<WorkshopCell> cells_;
};

}  // namespace tam
