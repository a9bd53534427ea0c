#pragma once

namespace tam {

class SceneObject;

// What the fade groups above an object say about it: how opaque it is drawn, and whether its
// controls may be used and may take touches at all.
struct FadeState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The state for an object below this one, after its own fade groups.
    FadeState under(const SceneObject& object) const;
    // The state of an object from every fade group from the top of the scene down to it.
    static FadeState of(const SceneObject& object);
};

}  // namespace tam
