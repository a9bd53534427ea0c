#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/gui/BoardFraming.h"

namespace tam {

class Camera;
class DragDropManager;
class HighlightManager;
class Sprite;

// Lays a level out for the window it is shown in, when the level starts and again whenever the
// window changes its size, a drag included. The board stays where it is in the world, and the
// tray goes beside it or below it as BoardFraming finds best. Pieces resting in the
// tray or beside the board go to their places in the tray, pieces in slots or on the board stay,
// and a piece under a finger keeps its place on the screen (within the window).
class LevelLayout : public Behaviour {
  public:
    TAM_COMPONENT(LevelLayout)

    // The layout of the level on screen; reads none once its scene is gone.
    static Ref<LevelLayout> Instance;

    // The tray's picture and size beside the board and below it.
    static constexpr Vec2 TraySideSize{3.5f, 7.5f};
    static constexpr Vec2 TrayBelowSize{9, 5.5f};

    void Start() override;

    // Whether the tray lies below the board in the current layout.
    bool trayBelow() const { return trayBelow_; }

  private:
    struct Piece {
        Ref<SceneObject> object;
        Vec2 restingSize;
        Vec2 trayPlace;
    };

    void findParts();
    // `screenBefore` is the size the level was laid out for until now.
    void layOut(Vec2 screenBefore);
    void placeTray(const BoardFraming::Arrangement& arrangement);
    void placePieces(const Rect& oldTray, SceneObject* dragged, Vec2 draggedOnScreen);
    SceneObject* draggedPiece() const;

    Ref<Camera> camera_;
    BoardFraming::View sceneView_;
    Vec2 sceneTrayCentre_;
    Rect board_;
    Ref<SceneObject> tray_;
    Ref<Sprite> traySprite_;
    std::vector<Ref<DragDropManager>> dragManagers_;
    // Sends a missed or pushed-out piece home: its homes follow the tray.
    Ref<HighlightManager> slots_;
    std::vector<Piece> pieces_;
    Rect trayRect_;
    bool trayBelow_ = false;
    Subscription screenResized_;
};

}  // namespace tam
