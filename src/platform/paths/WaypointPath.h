#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace tam {

// A named path of the scene: the world positions of its direct children (the waypoints), in
// child order. A closed path runs on from its last waypoint back to its first. Waypoints are
// scene content that stays where it is, so the path measures them once, on first use.
class WaypointPath : public Behaviour {
  public:
    TAM_COMPONENT(WaypointPath)

    bool Closed = false;

    std::size_t waypointCount();
    // Total length in world units, the closing segment included for a closed path.
    float length();
    // The point at `distance` along the path, 0 being the first waypoint; clamped to the ends.
    Vec2 pointAt(float distance);
    // The distance along the path of the path's point nearest to `point`.
    float nearestDistance(Vec2 point);

  private:
    void measure();

    bool measured_ = false;
    std::vector<Vec2> points_;      // the closing point repeated at the end of a closed path
    std::vector<float> distances_;  // distance along the path of each entry of points_
};

}  // namespace tam
