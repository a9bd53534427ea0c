#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TimeTracker.h"
#include "game/gui/BaseForm.h"

namespace tam {

class Node;

// The host of a scene's forms: it scales its canvas to the screen, finds forms by name and
// opens them. The host created last is the Instance.
class Gui : public Behaviour {
  public:
    TAM_COMPONENT(Gui)

    // The screen width the forms were laid out for.
    static constexpr float DesignedWidth = 1024;
    static constexpr float DesignedHeight = 768;
    static Ref<Gui> Instance;

    // A request to open the level-end form, served once the host is half a second old.
    bool levelFinished = false;
    TimeTracker trLevelFinished;
    Ref<BaseForm> shownForm;

    // The screen width over the designed width; on a screen wider than designed, the height
    // over the designed height instead, so that the toolbar, the display and the menu, laid out
    // from the middle of the screen, stay on it.
    static float GetScaleFactor();
    // The least scale at which the smallest controls of the toolbar and the forms (80 canvas
    // units) are 48 px across, what a small finger needs.
    static constexpr float FingerScale = 0.6f;
    // The toolbar's row packed as tight as it goes (its two groups, each as wide as the wider,
    // and the level's number between them), in canvas units.
    static constexpr float ToolbarRowWidth = 800;
    // A form's panel, in canvas units, and how much of the window it may take at most.
    static constexpr float FormPanelWidth = 768;
    static constexpr float FormPanelHeight = 576;
    static constexpr float FormPanelShare = 0.96f;

    // The toolbar's scale: GetScaleFactor, but on a window so narrow that the controls would
    // come out smaller than FingerScale makes them, as large as the row still fits across.
    static float ToolbarScaleFactor();
    // A form's scale: `designed`, the scale it is drawn at on its canvas, but at least
    // FingerScale while its panel still fits the window.
    static float FormScaleFactor(float designed);
    // A form on a canvas scaled by GetScaleFactor gets the node scale that brings it to its
    // form's scale: its own size, or larger on a window too narrow for a finger at that size.
    static void RescaleTransform(Node& node);

    // Scales the canvas now and again on every change of the screen's size, before anything
    // placed on the canvas by the screen's edges is placed again (they listen later).
    void Awake() override;

    // The form of type T on the scene object `name`, switched off; none (logged) when the
    // scene has no such object or it holds no such form.
    template <class T>
    T* InitForm(std::string_view name) {
        SceneObject* found = object().scene()->find(name);
        T* form = found ? found->getComponent<T>() : nullptr;
        if (!form) {
            Log::error("forms: the scene has no form \"" + std::string(name) +
                       "\"; it cannot be opened");
            return nullptr;
        }
        found->setActive(false);
        return form;
    }
    // Switches the form on and shows it; a missing form is logged and nothing opens.
    void ShowForm(BaseForm* form);

    // Sets the canvas scaler of `object` (when it has one) to `scale`.
    static bool scaleCanvasOf(SceneObject& object, float scale);

  protected:
    // Fits the host's canvases to the current screen.
    virtual void scaleCanvases();

  private:
    Subscription screenResized_;
};

}  // namespace tam
