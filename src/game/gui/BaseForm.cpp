/*
 * Show and Hide keep the visible flag, the object's active state and the entry in OverlayStack in
 * step, while OnUpdate raises the alpha from the 0 that Show sets.
 */
#include "game/gui/BaseForm.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/OverlayStack.h"

namespace tam {

FadeGroup* BaseForm::fadeGroup() {
    // Looked up on first use and then kept, so a group assigned beforehand is left as it is.
    if (!canvasGroup) {
        canvasGroup = object().getComponent<FadeGroup>();
    }
    return canvasGroup.get();
}

void BaseForm::Show() {
    visible_ = true;
    object().setActive(true);
    OverlayStack::opened(*this);
    if (appearMode == AppearMode::Alpha) {
        if (FadeGroup* group = fadeGroup()) {
            group->alpha = 0;
        }
    }
}

void BaseForm::OnUpdate() {
    if (!visible_ || appearMode != AppearMode::Alpha) {
        return;
    }
    if (FadeGroup* group = fadeGroup(); group && group->alpha < 1) {
        group->alpha += FadeStep;
    }
}

void BaseForm::Hide() {
    if (appearMode == AppearMode::Alpha && canvasGroup) {
        canvasGroup->alpha = 0;
    }
    visible_ = false;
    object().setActive(false);
    OverlayStack::closed(*this);
}

void BaseForm::OnDestroy() {
    // A form destroyed while open has not gone through Hide, so its overlay entry is closed here
    // too.
    OverlayStack::closed(*this);
}

}  // namespace tam
