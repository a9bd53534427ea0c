/*
 * Float pair with componentwise arithmetic; the binary operators work on copies, and only +=
 * changes its left side.
 */
#pragma once

#include <cmath>

namespace tam {

// A point or movement in the plane.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    // Compares components exactly, without a tolerance.
    friend bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    float length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace tam
