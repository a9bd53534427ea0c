#pragma once

#include <cstddef>
#include <vector>

namespace tam {

// What the judge found for one circuit, part by part in the graph's order.
struct CircuitVerdict {
    // The current through each part, in units of one load straight across one battery. Positive
    // runs from terminal 0 to terminal 1 through the part, except that a battery counts what it
    // drives out of its + terminal (0) round the circuit; a wire of more than two arms gives its
    // strongest arm, towards its middle.
    std::vector<double> current;
    // A battery drives current round a path without a load: nothing lights, the heart beats.
    bool shortCircuit = false;

    // Whether current flows through part `index` (along a short circuit too).
    bool Flows(std::size_t index) const;
    // Whether part `index` shows current: it flows and the battery is not shorted.
    bool Lit(std::size_t index) const { return Flows(index) && !shortCircuit; }
    // How strongly a lit load burns, 0 to 1 in steps of 0.01: its share of the voltage.
    float Power(std::size_t index) const;
};

}  // namespace tam
