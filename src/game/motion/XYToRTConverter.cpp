/*
 * Converts between Cartesian and polar coordinates, with angles in radians.
 */
#include "game/motion/XYToRTConverter.h"

#include <cmath>
#include <numbers>

namespace tam {

float XYToRTConverter::GetR(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float XYToRTConverter::GetT(float x, float y) {
    // A zero x would divide by zero, so y's sign decides; the origin gives -pi/2.
    if (x != 0) {
        return std::atan(y / x);
    }
    constexpr float quarter = std::numbers::pi_v<float> / 2;
    return y > 0 ? quarter : -quarter;
}

float XYToRTConverter::GetX(float r, float t) {
    return r * std::cos(t);
}

float XYToRTConverter::GetY(float r, float t) {
    return r * std::sin(t);
}

}  // namespace tam
