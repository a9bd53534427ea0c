#include "game/gui/Gui.h"

#include <algorithm>

#include "engine/session/Engine.h"
#include "engine/ui/CanvasScaler.h"

namespace tam {

Ref<Gui> Gui::Instance;

float Gui::GetScaleFactor() {
    const Vec2 screen = Engine::current().screenSize();
    return std::min(screen.x / DesignedWidth, screen.y / DesignedHeight);
}

void Gui::RescaleTransform(Node& node) {
    // Called again when the window changes, so a widened window gives the node its size back.
    const float f = DesignedWidth > Engine::current().screenSize().x ? GetScaleFactor() : 1;
    node.localScale = {f, f, 1};
}

bool Gui::scaleCanvasOf(SceneObject& object, float factor) {
    CanvasScaler* scaler = object.getComponent<CanvasScaler>();
    if (!scaler) {
        return false;
    }
    scaler->scaleFactor = GetScaleFactor() * factor;
    return true;
}

void Gui::Awake() {
    Instance = this;
    scaleCanvases();
    screenResized_ = Engine::current().screenResized.subscribe(
        [this](Engine&, const Engine::ScreenArgs&) { scaleCanvases(); });
}

void Gui::scaleCanvases() {
    scaleCanvasOf(object(), 1);
}

void Gui::ShowForm(BaseForm* form) {
    if (!form) {
        Log::error("forms: a form the scene does not have was asked to open");
        return;
    }
    form->object().setActive(true);
    form->Show();
    shownForm = form;
}

}  // namespace tam
