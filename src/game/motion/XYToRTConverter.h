#pragma once

namespace tam {

// Polar coordinates for the motion paths. GetT gives the direction of the line through the
// origin, not of the vector: for x < 0 it lies in (-pi/2, pi/2) like the one for -x, -y.
struct XYToRTConverter {
    static float GetR(float x, float y);
    static float GetT(float x, float y);
    static float GetX(float r, float t);
    static float GetY(float r, float t);
};

}  // namespace tam
