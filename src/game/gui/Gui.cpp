/*
 * Derives the scales of toolbar and forms from the window's size and applies them through the
 * virtual scaleCanvases, on Awake and on every resize, so a derived host can add canvases of its
 * own. ShowForm switches a form's object on before showing it and remembers it in shownForm.
 */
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

float Gui::ToolbarScaleFactor() {
    const float width = Engine::current().screenSize().x;
    // A window 400 x 800 gives 0.39 by design, but the row fits at 400 / 800 = 0.5, so 0.5 is
    // used.
    return std::max(GetScaleFactor(), std::min(FingerScale, width / ToolbarRowWidth));
}

float Gui::FormScaleFactor(float designed) {
    const Vec2 screen = Engine::current().screenSize();
    const float fits =
        FormPanelShare * std::min(screen.x / FormPanelWidth, screen.y / FormPanelHeight);
    return std::max(designed, std::min(FingerScale, fits));
}

void Gui::RescaleTransform(Node& node) {
    // Called again when the window changes, so a widened window gives the node its size back.
    const float canvas = GetScaleFactor();
    // At 512 x 384 the canvas scale is 0.5 and the form's 0.6, so the node gets 1.2. A window of
    // no size gives 1 instead of a division by zero.
    const float f = canvas > 0 ? FormScaleFactor(canvas) / canvas : 1;
    node.localScale = {f, f, 1};
}

bool Gui::scaleCanvasOf(SceneObject& object, float scale) {
    CanvasScaler* scaler = object.getComponent<CanvasScaler>();
    if (!scaler) {
        return false;
    }
    scaler->scaleFactor = scale;
    return true;
}

void Gui::Awake() {
    Instance = this;
    scaleCanvases();
    screenResized_ = Engine::current().screenResized.subscribe(
        [this](Engine&, const Engine::ScreenArgs&) { scaleCanvases(); });
}

void Gui::scaleCanvases() {
    scaleCanvasOf(object(), ToolbarScaleFactor());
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
