/*
 * Weighs two places for a tray and sets the camera for the better one. View::of records the
 * camera's settings, choose works out both arrangements with their pixels per world unit, and
 * frame applies the chosen one. The View has to be taken before frame first puts the tray below,
 * because that overwrites the values a return to the side needs.
 */
#include "game/gui/BoardFraming.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "game/gui/Gui.h"

namespace tam {
namespace {

Rect unite(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

BoardFraming::View BoardFraming::View::of(const Camera& camera) {
    // An aspect of 0 or less becomes 4:3, which keeps the division in choose away from zero.
    return {camera.node().localPosition, camera.orthographicSize,
            camera.minimumAspect > 0 ? camera.minimumAspect : 4.0f / 3};
}

Rect BoardFraming::centredRect(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

Vec2 BoardFraming::centreOf(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

float BoardFraming::toolbarPixels() {
    return ToolbarRow * Gui::ToolbarScaleFactor();
}

BoardFraming::Arrangement BoardFraming::choose(const Rect& board, const Rect& sideTray,
                                               Vec2 belowTraySize, const View& sceneView,
                                               Vec2 screen) {
    Arrangement beside;
    beside.tray = sideTray;
    beside.content = unite(board, sideTray);
    const float viewHeight = 2 * sceneView.orthographicSize;
    // The tighter of height and width decides: with a half-height of 5 and an aspect of 4:3, a 600
    // x 1200 window gives min(120, 45) = 45.
    beside.pixelsPerUnit =
        std::min(screen.y / viewHeight, screen.x / (viewHeight * sceneView.minimumAspect));

    Arrangement below;
    below.trayBelow = true;
    below.tray =
        centredRect({centreOf(board).x, board.y - TrayGap - belowTraySize.y / 2}, belowTraySize);
    below.content = unite(board, below.tray);
    const float width = screen.x - 2 * ScreenMargin;
    const float height = screen.y - toolbarPixels() - 2 * ScreenMargin;
    // A window smaller than the toolbar and margins counts as 0, not as a negative scale.
    below.pixelsPerUnit =
        std::max(0.0f, std::min(width / below.content.width, height / below.content.height));

    return below.pixelsPerUnit > beside.pixelsPerUnit ? below : beside;
}

void BoardFraming::frame(Camera& camera, const Arrangement& arrangement, const View& sceneView,
                         Vec2 screen) {
    Vec3& eye = camera.node().localPosition;
    if (!arrangement.trayBelow) {
        eye = sceneView.position;
        camera.orthographicSize = sceneView.orthographicSize;
        camera.minimumAspect = sceneView.minimumAspect;
        return;
    }
    const float ppu = std::max(arrangement.pixelsPerUnit, 1e-3f);
    camera.minimumAspect = 0;
    camera.orthographicSize = screen.y / (2 * ppu);
    const Vec2 centre = centreOf(arrangement.content);
    eye.x = centre.x;
    // Raising the eye by half the toolbar's height centres the content in the room under it: 110
    // pixels at 50 per unit raise it by 1.1 units.
    eye.y = centre.y + toolbarPixels() / (2 * ppu);
}

}  // namespace tam
