/*
 * Treats the object's child nodes as the corners of a line and answers questions about it by
 * distance from the start. measure() copies the corners once and stores the running length at
 * each; every public query calls it first. points_ and distances_ have equal size and matching
 * indexes, which the lookups depend on.
 */
#include "platform/paths/WaypointPath.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace tam {
namespace {

float distanceBetween(Vec2 a, Vec2 b) {
    return (b - a).length();
}

// How far along the segment a→b the point nearest to p lies, 0..1.
float projectOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float squared = ab.x * ab.x + ab.y * ab.y;
    // Two corners at the same place would otherwise lead to a division by zero.
    if (squared == 0) {
        return 0;
    }
    const Vec2 ap = p - a;
    return std::clamp((ap.x * ab.x + ap.y * ab.y) / squared, 0.0f, 1.0f);
}

}  // namespace

void WaypointPath::measure() {
    if (measured_) {
        return;
    }
    // Later calls return early, so a child moved after the first measurement does not change the
    // path.
    measured_ = true;
    const Node& own = node();
    for (std::size_t i = 0; i < own.childCount(); ++i) {
        points_.push_back(own.child(i).position().xy());
    }
    if (Closed && points_.size() > 1) {
        // Repeating the first corner makes the closing side an ordinary segment: three children
        // give four points. waypointCount() takes the repeat off again.
        points_.push_back(points_.front());
    }
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) {
            total += distanceBetween(points_[i - 1], points_[i]);
        }
        distances_.push_back(total);
    }
}

std::size_t WaypointPath::waypointCount() {
    measure();
    return Closed && points_.size() > 1 ? points_.size() - 1 : points_.size();
}

float WaypointPath::length() {
    measure();
    return distances_.empty() ? 0 : distances_.back();
}

Vec2 WaypointPath::pointAt(float distance) {
    measure();
    if (points_.empty()) {
        return {};
    }
    // Finds the first corner beyond the distance. With corners at 0, 3 and 7, a distance of 5
    // finds index 2, a span of 4 and t = 0.5, halfway along the second segment. Negative distances
    // give the first point, and 7 or more gives the last.
    const auto after = std::upper_bound(distances_.begin(), distances_.end(), distance);
    if (after == distances_.begin()) {
        return points_.front();
    }
    if (after == distances_.end()) {
        return points_.back();
    }
    const std::size_t i = static_cast<std::size_t>(after - distances_.begin());
    const float span = distances_[i] - distances_[i - 1];
    const float t = span > 0 ? (distance - distances_[i - 1]) / span : 0;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

float WaypointPath::nearestDistance(Vec2 point) {
    measure();
    float best = 0;
    float bestGap = -1;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // The last point is paired with itself, which lets a path of one point work without a
        // special case.
        const std::size_t next = std::min(i + 1, points_.size() - 1);
        const float t = projectOnSegment(point, points_[i], points_[next]);
        const Vec2 onPath = points_[i] + (points_[next] - points_[i]) * t;
        const float gap = distanceBetween(point, onPath);
        // A negative bestGap means nothing has been measured yet. The strict comparison keeps the
        // earlier place on a tie, so a point at the joint of a closed path gets 0, not the full
        // length.
        if (bestGap < 0 || gap < bestGap) {
            bestGap = gap;
            best = distances_[i] + (distances_[next] - distances_[i]) * t;
        }
    }
    return best;
}

}  // namespace tam
