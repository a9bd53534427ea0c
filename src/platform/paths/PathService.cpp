/*
 * Finds waypoint paths by name and moves markers along them. follow() looks the path up, replaces
 * the marker's earlier follower and returns a handle shared with the service, so a marker keeps
 * moving even if the caller drops the handle. Update then advances the followers whose markers are
 * active.
 */
#include "platform/paths/PathService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

const char* directionName(FollowDirection direction) {
    return direction == FollowDirection::Forward ? "forward" : "backward";
}

}  // namespace

std::shared_ptr<PathFollower> PathService::follow(SceneObject& marker, std::string_view pathName,
                                                  float speed, FollowType type,
                                                  FollowDirection direction, bool logMessages) {
    WaypointPath* path = findPath(pathName);
    if (!path) {
        Log::error("PathService: no path named \"" + std::string(pathName) + "\" for " +
                   marker.path());
    }
    // Two followers would both move the marker. A caller may still hold the old handle, but the
    // service no longer advances it.
    std::erase_if(followers_, [&marker](const auto& f) { return f->marker() == &marker; });
    auto follower = std::make_shared<PathFollower>(marker, path, speed, type, direction);
    followers_.push_back(follower);
    if (logMessages && path) {
        Log::info("PathService: " + marker.path() + " follows " + std::string(pathName) + " " +
                  directionName(direction) + " at " + std::to_string(speed));
    }
    return follower;
}

// The climb starts at the marker's own object. The result is null when no service is found there
// and the marker has no scene, or its scene has none.
PathService* PathService::of(const SceneObject& marker) {
    for (const Node* n = &marker.node(); n; n = n->parent()) {
        if (auto* service = n->object().getComponent<PathService>()) {
            return service;
        }
    }
    Scene* scene = marker.scene();
    return scene ? scene->findObjectOfType<PathService>() : nullptr;
}

void PathService::Update() {
    // Followers of markers that are gone must leave first, as the loop below uses marker()
    // directly.
    std::erase_if(followers_, [](const auto& f) { return f->marker() == nullptr; });
    const float dt = Engine::current().time().deltaTime;
    for (const auto& follower : followers_) {
        if (follower->marker()->activeInHierarchy()) {
            follower->advance(dt);
        }
    }
}

// The first call finds paths_ empty, collects the scene's paths and matches on the second pass.
// Among paths of the same name, the first collected wins.
WaypointPath* PathService::findPath(std::string_view name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const auto& path : paths_) {
            if (path && path->object().name() == name) {
                return path.get();
            }
        }
        // Paths made after the last look (or the first look of all) join on a miss.
        collectPaths();
    }
    return nullptr;
}

void PathService::collectPaths() {
    paths_.clear();
    if (Scene* scene = object().scene()) {
        scene->forEachObject([this](SceneObject& o) {
            if (auto* path = o.getComponent<WaypointPath>()) {
                paths_.emplace_back(path);
            }
        });
    }
}

}  // namespace tam
