#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"

namespace tam {

// How a thing looks while a finger holds it down: a little smaller and a little darker, so that
// a child sees the press land before the finger comes up. press() changes the object's scale and
// the colour of its picture (its Sprite or UiImage); release() puts back what press() found.
// An object gone in between is simply forgotten.
class PressedLook {
  public:
    static constexpr float Scale = 0.94f;
    static constexpr float Shade = 0.8f;

    void press(SceneObject& object);
    void release();
    bool pressed() const { return static_cast<bool>(object_); }

  private:
    Color* picture(SceneObject& object) const;

    Ref<SceneObject> object_;
    Vec3 scale_;
    Color color_;
};

}  // namespace tam
