#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "game/gui/BoardFraming.h"

namespace tam {

class Camera;
class Sprite;
class WorkshopController;

// Lays the workshop out for the window, when it opens and again whenever the window changes its
// size, a drag included, as a level is laid out: the board stays where it is in the world (and
// the pieces on it in their cells), the tray of stacks goes beside it or below it as
// BoardFraming finds best, and a piece under a finger keeps its place on the screen (within the
// window). It stands on the workshop's object, after its WorkshopController, whose tray it
// arranges once the controller has chosen the stacks it offers.
class WorkshopLayout : public Behaviour {
  public:
    TAM_COMPONENT(WorkshopLayout)

    // The tray's picture and size below the board: wide enough for every stack in two rows.
    static constexpr Vec2 TrayBelowSize{10.9f, 3.0f};

    void Start() override;

    // Whether the tray lies below the board in the current layout.
    bool trayBelow() const { return trayBelow_; }

  private:
    void findParts();
    // `screenBefore` is the size the workshop was laid out for until now.
    void layOut(Vec2 screenBefore);
    void placeTray(const BoardFraming::Arrangement& arrangement);

    Ref<Camera> camera_;
    Ref<WorkshopController> controller_;
    BoardFraming::View sceneView_;
    Rect board_;
    Rect sceneTray_;
    Ref<SceneObject> tray_;
    Ref<Sprite> traySprite_;
    bool trayBelow_ = false;
    Subscription screenResized_;
};

}  // namespace tam
