#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "platform/paths/PathFollower.h"
#include "platform/paths/WaypointPath.h"

namespace tam {

// The scene's waypoint path service: it finds paths by name and moves every marker that
// follows one, by its speed in world units per second of game time. A marker that is not
// active in the scene stands still; starting a new follow for a marker replaces its old one.
class PathService : public Behaviour {
  public:
    TAM_COMPONENT(PathService)

    // A path name that the scene does not have is one error line; the marker then stays where
    // it is and the handle (whose direction can still be set) moves nothing.
    std::shared_ptr<PathFollower> follow(SceneObject& marker, std::string_view pathName,
                                         float speed, FollowType type, FollowDirection direction,
                                         bool logMessages = false);
    // The service a marker belongs to: the nearest one above it, else the scene's first.
    static PathService* of(const SceneObject& marker);

    std::size_t followerCount() const { return followers_.size(); }

    void Update() override;

  private:
    WaypointPath* findPath(std::string_view name);
    void collectPaths();

    std::vector<std::shared_ptr<PathFollower>> followers_;
    std::vector<Ref<WaypointPath>> paths_;
};

}  // namespace tam
