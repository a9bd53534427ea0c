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

namespace tam {

class Camera;
class DragDropManager;
class HighlightManager;
class Sprite;

// Lays a level out for the window it is shown in, when the level starts and again whenever the
// window changes its size, a drag included. The board stays where it is in the world. Beside it
// the tray stands where the scene put it, and the scene's own camera shows both with the
// toolbar's row above them, whole on any window; on a tall window that would show the pieces
// smaller than the tray below the board does, the tray goes below and the camera frames board
// and tray under the toolbar's row, filling the width. Pieces resting in the
// tray or beside the board go to their places in the tray, pieces in slots or on the board stay,
// and a piece under a finger keeps its place on the screen (within the window).
class LevelLayout : public Behaviour {
  public:
    TAM_COMPONENT(LevelLayout)

    // The layout of the level on screen; reads none once its scene is gone.
    static Ref<LevelLayout> Instance;

    // Height of the toolbar's row at the top of the screen, in canvas units of the toolbar.
    static constexpr float ToolbarRow = 110;
    // Room between the board and the tray below it, in world units, and around them, in pixels.
    static constexpr float TrayGap = 0.4f;
    static constexpr float ScreenMargin = 6;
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
    struct Arrangement {
        bool trayBelow = false;
        Rect tray;
        Rect content;  // board and tray together
        float pixelsPerUnit = 0;
    };

    void findParts();
    // `screenBefore` is the size the level was laid out for until now.
    void layOut(Vec2 screenBefore);
    Arrangement besideArrangement(Vec2 screen) const;
    Arrangement belowArrangement(Vec2 screen, float toolbarPixels) const;
    void placeTray(const Arrangement& arrangement);
    void placeCamera(const Arrangement& arrangement, Vec2 screen, float toolbarPixels);
    void placePieces(const Rect& oldTray, SceneObject* dragged, Vec2 draggedOnScreen);
    SceneObject* draggedPiece() const;

    // What the scene gave the camera, for the layout with the tray beside the board.
    struct View {
        Vec3 position;
        float orthographicSize = 5;
        float minimumAspect = 0;
    };

    Ref<Camera> camera_;
    View sceneView_;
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
