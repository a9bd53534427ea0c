#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace tam {

class Camera;

// How a board and its tray are framed on the window. Beside the board, the tray stands where the
// scene put it and the scene's own camera shows both with the toolbar's row above them, whole on
// any window. On a tall window that would show them small, the tray goes below the board and the
// camera frames board and tray under the toolbar's row, filling the width. Of the two, the one
// that shows the board larger is taken.
class BoardFraming {
  public:
    // Height of the toolbar's row at the top of the screen, in canvas units of the toolbar.
    static constexpr float ToolbarRow = 110;
    // Room between the board and the tray below it, in world units, and around them, in pixels.
    static constexpr float TrayGap = 0.4f;
    static constexpr float ScreenMargin = 6;

    // What the scene gave the camera, for the framing with the tray beside the board.
    struct View {
        Vec3 position;
        float orthographicSize = 5;
        float minimumAspect = 4.0f / 3;

        static View of(const Camera& camera);
    };

    struct Arrangement {
        bool trayBelow = false;
        Rect tray;
        Rect content;  // board and tray together
        float pixelsPerUnit = 0;
    };

    // The larger of the two framings for `screen`; `sideTray` is the tray where the scene put
    // it, `belowTraySize` its size below the board.
    static Arrangement choose(const Rect& board, const Rect& sideTray, Vec2 belowTraySize,
                              const View& sceneView, Vec2 screen);
    // Points the camera at the arrangement.
    static void frame(Camera& camera, const Arrangement& arrangement, const View& sceneView,
                      Vec2 screen);

    static Rect centredRect(Vec2 centre, Vec2 size);
    static Vec2 centreOf(const Rect& r);

  private:
    static float toolbarPixels();
};

}  // namespace tam
