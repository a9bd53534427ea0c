#include "game/effects/FillView.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"

namespace tam {

void FillView::Update() {
    const Camera* camera = Camera::main();
    if (!camera || size.x <= 0 || size.y <= 0) {
        return;
    }
    const Vec2 view = camera->viewSize();
    // A little more than the view, so that a camera moved later in the same frame (following
    // a walker, say) shows no edge.
    constexpr float kSpare = 1.02f;
    const float cover = kSpare * std::max({1.0f, view.x / size.x, view.y / size.y});
    const Vec3 eye = camera->node().position();
    Node& own = node();
    own.localScale = {cover, cover, 1};
    own.setPosition({eye.x, eye.y, own.position().z});
}

}  // namespace tam
