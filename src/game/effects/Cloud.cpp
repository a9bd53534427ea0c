#include "game/effects/Cloud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "game/common/GameObjectExtensions.h"

namespace tam {

void Cloud::Start() {
    sprite_ = object().getComponent<Sprite>();
    if (!sprite_) {
        Log::error("Cloud " + object().path() + " has no Sprite to test against the view");
    }
}

const Node* Cloud::rightMarker(Camera& camera) {
    if (markerCamera_.get() != &camera) {
        markerCamera_ = &camera;
        const Node* found = camera.node().find(RightMarker);
        marker_ = found ? &found->object() : nullptr;
        if (!found) {
            Log::error("Cloud: the main camera has no child \"right\" to bring clouds back to");
        }
    }
    const SceneObject* marker = marker_.get();
    return marker ? &marker->node() : nullptr;
}

// Only a cloud left of the camera has drifted out: one waiting right of the view is on its way
// in, and placing it again would hold a slow cloud out there for ever.
void Cloud::Update() {
    const Sprite* sprite = sprite_.get();
    Camera* camera = Camera::main();
    if (!fitCamera || !sprite || !camera) {
        return;
    }
    // The cheap tests first: the view test runs only for a cloud that may be due.
    Node& own = node();
    if (own.position().x > camera->node().position().x ||
        trLastSet.TotalSeconds() <= ReplaceSeconds ||
        GameObjectExtensions::IsVisibleFrom(*sprite, *camera)) {
        return;
    }
    if (const Node* marker = rightMarker(*camera)) {
        const float halfWidth = std::abs(sprite->size.x * own.lossyScale().x) / 2;
        const float beyondView = camera->node().position().x + camera->viewSize().x / 2 + halfWidth;
        const Vec3 at = own.position();
        own.setPosition({std::max(marker->position().x, beyondView), at.y, at.z});
        trLastSet.Reset();
    }
}

}  // namespace tam
