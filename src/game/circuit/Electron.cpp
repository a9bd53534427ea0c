#include "game/circuit/Electron.h"

#include "engine/core/Log.h"
#include "engine/session/Engine.h"
#include "game/circuit/GameManager.h"
#include "platform/paths/PathService.h"

namespace tam {

void Electron::OnEnable() {
    PathService* service = PathService::of(object());
    if (!service) {
        if (!reportedNoService_) {
            reportedNoService_ = true;
            Log::error("Electron " + object().path() + ": the scene has no waypoint path service");
        }
        return;
    }
    pf = service->follow(object(), PathName, MoveSpeed, FollowType::Loop, startDirection(), true);
}

// A marker shown while the battery stands reversed runs the reversed way from its start, as the
// markers do that were running when the battery was turned.
FollowDirection Electron::startDirection() {
    const GameManager* level = GameManager::Instance.get();
    return level && level->batteryRotated ? FollowDirection::Backward : FollowDirection::Forward;
}

void Electron::SwitchDir() {
    if (!pf) {
        return;
    }
    pf->setDirection(pf->direction() == FollowDirection::Forward ? FollowDirection::Backward
                                                                 : FollowDirection::Forward);
}

void Electron::Update() {
    if (pf && Engine::current().input().getTestKeyUp(Key::Q)) {
        pf->setDirection(FollowDirection::Backward);
    }
}

}  // namespace tam
