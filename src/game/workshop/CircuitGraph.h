#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tam {

// What a piece does to the current that reaches its terminals.
enum class PartRole : std::uint8_t {
    Conductor,  // a wire: joins all its terminals (two to four)
    Source,     // a battery: drives current out of terminal 0 (+) round to terminal 1 (-)
    Load,       // a bulb, a buzzer, a resistor or a motor: takes one share of the voltage
    Diode,      // an LED: a load that lets current through from terminal 0 to terminal 1 only
    Switch,     // a conductor while on, nothing while off
};

// One piece of a circuit, by the points it touches. A point is any number the builder of the
// graph chooses: two terminals on the same number are joined.
struct CircuitPart {
    static constexpr int kNoPoint = -1;

    PartRole role = PartRole::Conductor;
    std::array<int, 4> terminals{kNoPoint, kNoPoint, kNoPoint, kNoPoint};
    bool on = true;  // a switch's lever; ignored by every other role

    int terminalCount() const {
        int count = 0;
        for (int point : terminals) {
            count += point != kNoPoint ? 1 : 0;
        }
        return count;
    }
};

// A circuit as pieces on points: what a board (a level's slots, or the workshop's grid) looks
// like to the judge.
struct CircuitGraph {
    std::vector<CircuitPart> parts;
    int pointCount = 0;
};

}  // namespace tam
