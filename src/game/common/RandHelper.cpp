/*
 * Serves random integers and doubles from one shared generator.
 */
#include "game/common/RandHelper.h"

#include <chrono>

namespace tam {

std::mt19937& RandHelper::rnd() {
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

int RandHelper::GetRandomInt(int max) {
    if (max <= 0) {
        return 0;
    }
    // The integer distribution includes both ends, hence max - 1: a max of 3 gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(0, max - 1)(rnd());
}

double RandHelper::GetRandomDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rnd());
}

}  // namespace tam
