#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/input/TouchService.h"
#include "game/common/TouchHandlers.h"

namespace tam {

class IOwner;

// Lets the player move the listed scene objects with a finger: a finger-down picks the listed
// object under it (the one drawn on top), that finger's drag steps move it by the finger's
// movement in world units, and its lift drops it; every step and the drop are reported. While
// one finger drags, other fingers pick nothing here. Snapping is somebody else's business (the slot
// manager listens to the two events).
class DragDropManager : public Behaviour {
  public:
    using ObjectEvent = Event<DragDropManager, EventArgs<SceneObject*>>;

    TAM_COMPONENT(DragDropManager)

    // Tags whose active objects join the list before the first frame.
    std::vector<std::string> objectsTags;
    // When set, drag steps move the picked object along x only.
    bool PreventYChange = false;
    // The world movement of the latest drag step.
    Vec3 dragValue;

    // Raised after every step that moved the picked object, and when its finger lifts; the
    // value is the picked object.
    ObjectEvent OnObjectDragged;
    ObjectEvent OnObjectDraggEnded;

    // The owner is asked before each step; none allows every step. An owner that is a
    // component is held weakly, so a destroyed owner reads as none.
    void setOwner(IOwner* owner);
    IOwner* owner() const;

    // Takes over the given list as the draggable objects and reports those without a collider.
    void SetObjects(std::vector<Ref<SceneObject>> objects);
    void AddDragable(SceneObject& object);
    const std::vector<Ref<SceneObject>>& objects() const { return objects_; }
    SceneObject* Dragged() const { return dragged_.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The touch service's three events.
    void OnFingerDown(const FingerEvent& finger);
    void OnDrag(const FingerEvent& finger);
    void OnFingerUp(const FingerEvent& finger);

  private:
    // Reports every object of the list that has no 2D collider; they stay listed.
    static void CheckStatus(const std::vector<Ref<SceneObject>>& list);
    bool ownerAllows(Vec2 delta);

    std::vector<Ref<SceneObject>> objects_;
    Ref<SceneObject> dragged_;
    int draggingFinger_ = -1;
    IOwner* owner_ = nullptr;
    // A component owner's life: it is let go once destroyed. None for an owner that is not a
    // component, which outlives the manager.
    std::optional<Lifetime::Ticket> ownerLife_;
    TouchHandlers touchHandlers_;
    bool reportedNoCameraHelper_ = false;
};

}  // namespace tam
