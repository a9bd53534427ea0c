/*
 * Three-component counterpart of Vec2 with componentwise arithmetic and conversions both ways,
 * where xy() drops the depth.
 */
#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace tam {

// A position (z is depth), a rotation in Euler degrees or a scale.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed; z keeps its default of 0.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // A single NaN or infinite component makes this false.
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

}  // namespace tam
