#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"

namespace tam {

class Camera;
class Node;
class Sprite;

// A cloud of the sky that comes back in from the right: once it has drifted out of the main
// camera's view on the left and was last placed more than 3 seconds ago, it jumps to the x of
// the camera's child "right", or further right when the view reaches past that, so that it
// comes in from just beyond the view's edge on a window of any shape (y and z stay).
// Something else, a MoveScript, moves it.
class Cloud : public Behaviour {
  public:
    TAM_COMPONENT(Cloud)

    static constexpr double ReplaceSeconds = 3;
    static constexpr std::string_view RightMarker = "right";

    bool fitCamera = true;
    TimeTracker trLastSet;

    void Start() override;
    void Update() override;

  private:
    // The camera's marker, looked up again only when the main camera changes.
    const Node* rightMarker(Camera& camera);

    Ref<Sprite> sprite_;
    Ref<Camera> markerCamera_;
    Ref<SceneObject> marker_;
};

}  // namespace tam
