#include "game/effects/DynamicBackgrounds.h"

#include <vector>

#include "engine/core/Ref.h"

#include "engine/core/Scene.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"

namespace tam {

bool DynamicBackgrounds::Enabled() {
    return Engine::current().prefs().getInt(SettingKey, 1) == 1;
}

void DynamicBackgrounds::Apply() {
    if (Engine::exists()) {
        if (Scene* scene = Engine::current().scene()) {
            Apply(*scene, Enabled());
        }
    }
}

void DynamicBackgrounds::Apply(Scene& scene, bool enabled) {
    // Found first and switched after, as switching may wake components that change the tree.
    std::vector<Ref<SceneObject>> sky;
    scene.forEachObject([&sky](SceneObject& o) {
        if (o.name() == Snow || o.name() == Clouds) {
            sky.emplace_back(&o);
        }
    });
    for (const Ref<SceneObject>& o : sky) {
        if (o) {
            o->setActive(enabled);
        }
    }
}

// At creation, so that a switched-off sky never shows a frame of snow.
void DynamicBackgrounds::Awake() {
    if (Scene* scene = object().scene()) {
        Apply(*scene, Enabled());
    }
}

}  // namespace tam
