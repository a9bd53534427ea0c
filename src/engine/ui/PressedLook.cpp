/*
 * Shrinks and darkens a pressed object, keeping its earlier scale and colour for release() to
 * restore.
 */
#include "engine/ui/PressedLook.h"

#include "engine/media/Sprite.h"
#include "engine/ui/UiImage.h"

namespace tam {

Color* PressedLook::picture(SceneObject& object) const {
    // A UiImage wins over a Sprite; press() and release() both choose here, so the colour goes
    // back where it came from.
    if (auto* image = object.getComponent<UiImage>()) {
        return &image->color;
    }
    if (auto* sprite = object.getComponent<Sprite>()) {
        return &sprite->color;
    }
    return nullptr;
}

void PressedLook::press(SceneObject& object) {
    // Without this, pressing the same object twice would save the already shrunk scale as the one
    // to restore.
    release();
    object_ = &object;
    scale_ = object.node().localScale;
    object.node().localScale = {scale_.x * Scale, scale_.y * Scale, scale_.z};
    if (Color* color = picture(object)) {
        color_ = *color;
        *color = {color_.r * Shade, color_.g * Shade, color_.b * Shade, color_.a};
    }
}

void PressedLook::release() {
    SceneObject* object = object_.get();
    object_ = nullptr;
    if (!object) {
        return;
    }
    object->node().localScale = scale_;
    if (Color* color = picture(*object)) {
        *color = color_;
    }
}

}  // namespace tam
