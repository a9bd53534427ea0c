#pragma once

#include <vector>

#include "game/workshop/CircuitGraph.h"
#include "game/workshop/CircuitVerdict.h"

namespace tam {

// Decides what a circuit does by the circuit itself, not by a table of names: every load is an
// equal resistance, every battery the same voltage, wires and closed switches nearly nothing.
// The currents that follow say what lights (and how brightly), which way the electrons run, and
// whether a battery is shorted. An LED lets current through one way only. Kept as an object so
// that judging a board again reuses its buffers.
class CircuitJudge {
  public:
    CircuitVerdict Judge(const CircuitGraph& graph);

  private:
    void Solve(const CircuitGraph& graph);
    bool SettleDiodes(const CircuitGraph& graph);
    void Stamp(int a, int b, double conductance);
    double Voltage(int point) const;
    double PartCurrent(const CircuitPart& part, int index) const;

    int unknowns_ = 0;
    std::vector<double> matrix_;  // unknowns_ x unknowns_, row by row
    std::vector<double> rhs_;
    std::vector<double> voltage_;
    std::vector<bool> diodeBlocks_;  // by part index
    std::vector<int> hubOf_;         // the inner point of a wire of three arms or four, by part
};

}  // namespace tam
