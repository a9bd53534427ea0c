#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/paths/WaypointPath.h"

namespace tam {

// Once: stop at the end. Loop: run the path again and again. PingPong: turn at each end.
enum class FollowType { Once, Loop, PingPong };
enum class FollowDirection { Forward, Backward };

// One marker following one path: the handle that PathService::follow returns. Its direction
// can be read and changed at any time; the service moves the marker every frame.
class PathFollower {
  public:
    PathFollower(SceneObject& marker, WaypointPath* path, float speed, FollowType type,
                 FollowDirection direction);

    FollowDirection direction() const { return direction_; }
    void setDirection(FollowDirection direction) { direction_ = direction; }
    SceneObject* marker() const { return marker_.get(); }

    // Moves the marker by `seconds` of travel; called by the service for active markers only.
    void advance(float seconds);

  private:
    float signedStep(float step) const;
    void bounce(float step, float length);
    static float wrapped(float distance, float length);
    void place();

    Ref<SceneObject> marker_;
    Ref<WaypointPath> path_;
    float speed_;
    FollowType type_;
    FollowDirection direction_;
    float distance_ = 0;
    bool moving_ = false;  // false once a Once follow is done, and for a path that is missing
};

}  // namespace tam
