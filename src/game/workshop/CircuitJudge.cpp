#include "game/workshop/CircuitJudge.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace tam {
namespace {

// A load takes 1; a wire (or a closed switch) 1/100,000 of it, a battery's own resistance
// 1/500. The battery's is the larger, as in a real one: a short circuit takes its voltage, and
// a bulb beside the short is left with almost none. Every point also leaks a millionth to
// ground so that a piece lying alone on the board still has a defined voltage.
constexpr double kLoad = 1.0;
constexpr double kWire = 1e5;
constexpr double kBattery = 500.0;
constexpr double kLeak = 1e-6;
// A battery across loads drives at most a few units of current; across a path of wires alone it
// drives some four hundred.
constexpr double kShortCurrent = 50.0;

std::size_t At(int row, int column, int size) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
           static_cast<std::size_t>(column);
}

// Solves matrix * x = rhs in place (Gaussian elimination with partial pivoting); x ends in rhs.
void Eliminate(std::vector<double>& matrix, std::vector<double>& rhs, int size) {
    for (int col = 0; col < size; ++col) {
        int pivot = col;
        for (int row = col + 1; row < size; ++row) {
            if (std::abs(matrix[At(row, col, size)]) > std::abs(matrix[At(pivot, col, size)])) {
                pivot = row;
            }
        }
        if (pivot != col) {
            for (int k = 0; k < size; ++k) {
                std::swap(matrix[At(col, k, size)], matrix[At(pivot, k, size)]);
            }
            std::swap(rhs[static_cast<std::size_t>(col)], rhs[static_cast<std::size_t>(pivot)]);
        }
        const double diagonal = matrix[At(col, col, size)];
        for (int row = col + 1; row < size; ++row) {
            const double factor = matrix[At(row, col, size)] / diagonal;
            if (factor == 0.0) {
                continue;
            }
            for (int k = col; k < size; ++k) {
                matrix[At(row, k, size)] -= factor * matrix[At(col, k, size)];
            }
            rhs[static_cast<std::size_t>(row)] -= factor * rhs[static_cast<std::size_t>(col)];
        }
    }
    for (int row = size - 1; row >= 0; --row) {
        double sum = rhs[static_cast<std::size_t>(row)];
        for (int k = row + 1; k < size; ++k) {
            sum -= matrix[At(row, k, size)] * rhs[static_cast<std::size_t>(k)];
        }
        rhs[static_cast<std::size_t>(row)] = sum / matrix[At(row, row, size)];
    }
}

bool Connected(int point) {
    return point != CircuitPart::kNoPoint;
}

}  // namespace

CircuitVerdict CircuitJudge::Judge(const CircuitGraph& graph) {
    const std::size_t count = graph.parts.size();
    diodeBlocks_.assign(count, false);
    hubOf_.assign(count, CircuitPart::kNoPoint);
    unknowns_ = graph.pointCount;
    for (std::size_t i = 0; i < count; ++i) {
        if (graph.parts[i].terminalCount() > 2) {
            hubOf_[i] = unknowns_++;
        }
    }
    // Each LED that the current would push backwards stops it; that may change the others, so
    // settle them in turns (each turn blocks or frees at least one LED).
    Solve(graph);
    for (std::size_t turn = 0; turn <= 2 * count && SettleDiodes(graph); ++turn) {
        Solve(graph);
    }

    CircuitVerdict verdict;
    verdict.current.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        verdict.current[i] = PartCurrent(graph.parts[i], static_cast<int>(i));
        if (graph.parts[i].role == PartRole::Source &&
            std::abs(verdict.current[i]) > kShortCurrent) {
            verdict.shortCircuit = true;
        }
    }
    return verdict;
}

void CircuitJudge::Solve(const CircuitGraph& graph) {
    matrix_.assign(static_cast<std::size_t>(unknowns_) * static_cast<std::size_t>(unknowns_), 0.0);
    rhs_.assign(static_cast<std::size_t>(unknowns_), 0.0);
    for (int point = 0; point < unknowns_; ++point) {
        matrix_[At(point, point, unknowns_)] += kLeak;
    }
    for (std::size_t i = 0; i < graph.parts.size(); ++i) {
        const CircuitPart& part = graph.parts[i];
        const int a = part.terminals[0];
        const int b = part.terminals[1];
        switch (part.role) {
            case PartRole::Conductor:
                if (hubOf_[i] != CircuitPart::kNoPoint) {
                    for (int point : part.terminals) {
                        Stamp(hubOf_[i], point, kWire);
                    }
                } else {
                    Stamp(a, b, kWire);
                }
                break;
            case PartRole::Switch:
                Stamp(a, b, part.on ? kWire : 0.0);
                break;
            case PartRole::Load:
                Stamp(a, b, kLoad);
                break;
            case PartRole::Diode:
                Stamp(a, b, diodeBlocks_[i] ? 0.0 : kLoad);
                break;
            case PartRole::Source:
                // A battery of voltage 1 with its own small resistance, as the current it drives
                // into its + terminal.
                Stamp(a, b, kBattery);
                if (Connected(a) && Connected(b)) {
                    rhs_[static_cast<std::size_t>(a)] += kBattery;
                    rhs_[static_cast<std::size_t>(b)] -= kBattery;
                }
                break;
        }
    }
    Eliminate(matrix_, rhs_, unknowns_);
    voltage_ = rhs_;
}

bool CircuitJudge::SettleDiodes(const CircuitGraph& graph) {
    bool changed = false;
    for (std::size_t i = 0; i < graph.parts.size(); ++i) {
        const CircuitPart& part = graph.parts[i];
        if (part.role != PartRole::Diode) {
            continue;
        }
        const double forward = Voltage(part.terminals[0]) - Voltage(part.terminals[1]);
        const bool blocks = forward < 0.0 || (diodeBlocks_[i] && forward <= 1e-9);
        if (blocks != diodeBlocks_[i]) {
            diodeBlocks_[i] = blocks;
            changed = true;
        }
    }
    return changed;
}

void CircuitJudge::Stamp(int a, int b, double conductance) {
    if (!Connected(a) || !Connected(b) || a == b || conductance == 0.0) {
        return;
    }
    matrix_[At(a, a, unknowns_)] += conductance;
    matrix_[At(b, b, unknowns_)] += conductance;
    matrix_[At(a, b, unknowns_)] -= conductance;
    matrix_[At(b, a, unknowns_)] -= conductance;
}

double CircuitJudge::Voltage(int point) const {
    return Connected(point) ? voltage_[static_cast<std::size_t>(point)] : 0.0;
}

double CircuitJudge::PartCurrent(const CircuitPart& part, int index) const {
    const int a = part.terminals[0];
    const int b = part.terminals[1];
    const std::size_t i = static_cast<std::size_t>(index);
    if (!Connected(a) || !Connected(b) || a == b) {
        return 0.0;
    }
    const double across = Voltage(a) - Voltage(b);
    switch (part.role) {
        case PartRole::Conductor:
            if (hubOf_[i] != CircuitPart::kNoPoint) {
                // Of a wire with more arms, the strongest says whether and how much flows.
                double strongest = 0.0;
                for (int point : part.terminals) {
                    if (!Connected(point)) {
                        continue;
                    }
                    const double arm = (Voltage(point) - Voltage(hubOf_[i])) * kWire;
                    strongest = std::abs(arm) > std::abs(strongest) ? arm : strongest;
                }
                return strongest;
            }
            return across * kWire;
        case PartRole::Switch:
            return part.on ? across * kWire : 0.0;
        case PartRole::Load:
            return across * kLoad;
        case PartRole::Diode:
            return diodeBlocks_[i] ? 0.0 : across * kLoad;
        case PartRole::Source:
            return (1.0 - across) * kBattery;
    }
    return 0.0;
}

}  // namespace tam
