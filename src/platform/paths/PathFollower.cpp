/*
 * Keeps the marker's place as a single distance along the path. advance() changes that distance by
 * speed times seconds in the way the follow type asks, and place() turns it into a position. Both
 * look up the marker and the path again on each call and do nothing when either is gone.
 */
#include "platform/paths/PathFollower.h"

#include <algorithm>
#include <cmath>

namespace tam {

PathFollower::PathFollower(SceneObject& marker, WaypointPath* path, float speed, FollowType type,
                           FollowDirection direction)
    : marker_(&marker), path_(path), speed_(speed), type_(type), direction_(direction) {
    if (!path) {
        return;
    }
    // Starting at the nearest point keeps markers that the scene spaced evenly evenly spaced.
    distance_ = path->nearestDistance(marker.node().position().xy());
    // A path of zero length cannot be travelled, and the remainder in wrapped() needs a length
    // above zero. The marker is still placed on its point.
    moving_ = path->length() > 0;
    place();
}

void PathFollower::advance(float seconds) {
    WaypointPath* path = path_.get();
    if (!moving_ || !path || !marker_) {
        return;
    }
    const float step = speed_ * seconds;
    const float length = path->length();
    switch (type_) {
        case FollowType::Loop:
            distance_ = wrapped(distance_ + signedStep(step), length);
            break;
        case FollowType::PingPong:
            bounce(step, length);
            break;
        case FollowType::Once:
            distance_ += signedStep(step);
            if (distance_ <= 0 || distance_ >= length) {
                // An overshooting step is pulled back, so the marker rests exactly on the end.
                // From then on advance() returns early, and setDirection() does not start it
                // again.
                distance_ = std::clamp(distance_, 0.0f, length);
                moving_ = false;
            }
            break;
    }
    place();
}

float PathFollower::signedStep(float step) const {
    return direction_ == FollowDirection::Forward ? step : -step;
}

void PathFollower::bounce(float step, float length) {
    // Unfolded, a ping-pong run is a loop twice the path's length: the first half forward,
    // the second half backward. That handles steps longer than the path as well.
    const float there = direction_ == FollowDirection::Forward ? distance_ : 2 * length - distance_;
    const float unfolded = wrapped(there + step, 2 * length);
    direction_ = unfolded <= length ? FollowDirection::Forward : FollowDirection::Backward;
    distance_ = unfolded <= length ? unfolded : 2 * length - unfolded;
}

float PathFollower::wrapped(float distance, float length) {
    // fmod keeps the sign of its first argument: -2 on a length of 10 stays -2, and adding the
    // length gives 8.
    const float inside = std::fmod(distance, length);
    return inside < 0 ? inside + length : inside;
}

void PathFollower::place() {
    SceneObject* marker = marker_.get();
    WaypointPath* path = path_.get();
    if (!marker || !path || path->waypointCount() == 0) {
        return;
    }
    const Vec2 at = path->pointAt(distance_);
    // Paths are flat, so the marker keeps its own depth.
    const float z = marker->node().position().z;
    marker->node().setPosition({at.x, at.y, z});
}

}  // namespace tam
