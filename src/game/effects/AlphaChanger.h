#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tam {

struct Color;
class Node;
class Sprite;
class UiImage;
class UiText;

// Fades its object's sprite, image or text label by a fixed alpha step per frame (so the speed
// follows the frame rate). Slots of the board use it to fade once a piece sits in them.
class AlphaChanger : public Behaviour {
  public:
    TAM_COMPONENT(AlphaChanger)

    // The per-frame fade runs only while set.
    bool Active = true;
    // Alpha change per frame: negative fades out, positive fades in.
    float Step = -0.01f;
    // The target, found before the first frame in this order: sprite, else image, else label.
    Ref<Sprite> sr;
    Ref<UiImage> img;
    Ref<UiText> txt;

    void Start() override;
    void Update() override;

    // Adds `step` to the target's alpha while that still moves it towards 0 (step < 0) or 1
    // (step > 0); no clamping, so the last step may overshoot by less than one step.
    static void ChangeAlpha(Sprite& target, float step = 0.01f);
    static void ChangeAlpha(UiImage& target, float step = 0.01f);
    static void ChangeAlpha(UiText& target, float step = 0.01f);

    // The alpha of this object's sprite.
    void SetAlpha(float amount);
    // The alpha of the sprite on the given object; nothing when it has none.
    static void SetAlpha(Node& node, float amount);
    static void SetAlpha(Component& component, float amount);

  private:
    static void changeAlpha(Color& color, float step);
};

}  // namespace tam
