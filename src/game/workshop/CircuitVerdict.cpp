#include "game/workshop/CircuitVerdict.h"

#include <algorithm>
#include <cmath>

namespace tam {
namespace {

// The smallest current a real path carries is one battery across every cell of the board in a
// row (1/35); what flows below a hundredth is the leak of a wire bypassing a load.
constexpr double kFlowThreshold = 0.01;

}  // namespace

bool CircuitVerdict::Flows(std::size_t index) const {
    return index < current.size() && std::abs(current[index]) > kFlowThreshold;
}

float CircuitVerdict::Power(std::size_t index) const {
    if (!Lit(index)) {
        return 0;
    }
    const double share = std::min(1.0, std::abs(current[index]));
    return static_cast<float>(std::round(share * 100.0) / 100.0);
}

}  // namespace tam
