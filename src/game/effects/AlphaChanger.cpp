/*
 * Picks one visual on the object before the first frame, then nudges that visual's alpha by Step
 * on every frame while Active. The three ChangeAlpha overloads differ only in the type they take
 * and share one helper working on the color. SetAlpha stands apart from the fade: it reaches
 * sprites only, so an image or label keeps its alpha.
 */
#include "game/effects/AlphaChanger.h"

#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/common/GameObjectExtensions.h"

namespace tam {

void AlphaChanger::Start() {
    sr = object().getComponent<Sprite>();
    if (!sr) {
        img = object().getComponent<UiImage>();
    }
    if (!sr && !img) {
        txt = object().getComponent<UiText>();
    }
}

void AlphaChanger::Update() {
    if (!Active) {
        return;
    }
    if (Sprite* sprite = sr.get()) {
        ChangeAlpha(*sprite, Step);
    } else if (UiImage* image = img.get()) {
        ChangeAlpha(*image, Step);
    } else if (UiText* text = txt.get()) {
        ChangeAlpha(*text, Step);
    }
}

void AlphaChanger::changeAlpha(Color& color, float step) {
    // With step -0.01, an alpha of 0.005 still passes and ends at -0.005, where the next call
    // leaves it.
    if ((step < 0 && color.a > 0) || (step > 0 && color.a < 1)) {
        color.a += step;
    }
}

void AlphaChanger::ChangeAlpha(Sprite& target, float step) {
    changeAlpha(target.color, step);
}
void AlphaChanger::ChangeAlpha(UiImage& target, float step) {
    changeAlpha(target.color, step);
}
void AlphaChanger::ChangeAlpha(UiText& target, float step) {
    changeAlpha(target.color, step);
}

void AlphaChanger::SetAlpha(float amount) {
    // Looked up here too, so that a call before Start already finds the sprite.
    if (!sr) {
        sr = object().getComponent<Sprite>();
    }
    if (Sprite* sprite = sr.get()) {
        GameObjectExtensions::SetAlpha(*sprite, amount);
    }
}

void AlphaChanger::SetAlpha(Node& node, float amount) {
    if (auto* sprite = node.object().getComponent<Sprite>()) {
        GameObjectExtensions::SetAlpha(*sprite, amount);
    }
}

void AlphaChanger::SetAlpha(Component& component, float amount) {
    SetAlpha(component.node(), amount);
}

}  // namespace tam
