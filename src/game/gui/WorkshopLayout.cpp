/*
 * Fits the workshop to the window by moving the tray and the camera, never the board. Start
 * measures the scene once, lays it out, and then repeats the layout at each resize. Each pass lets
 * BoardFraming choose an arrangement, places the tray and its active stacks, frames the camera and
 * finally puts a held piece back under the finger. The order matters, because the held piece is
 * converted to the screen with the old view and back with the new one.
 */
#include "game/gui/WorkshopLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/session/Engine.h"
#include "game/dragsnap/TrayLayout.h"
#include "game/workshop/WorkshopController.h"

namespace tam {
namespace {

constexpr const char* kTraySidePicture = "tray";
constexpr const char* kTrayBelowPicture = "tray_wide";

// What a finger can take of a stack in the tray, in world units.
Vec2 grabSizeOf(const SceneObject& stack) {
    // The collider's size is local, so the world scale is applied to it: a 2 by 1 box at scale 0.5
    // gives 1 by 0.5. A stack without a collider counts as one cell.
    const Vec3 scale = stack.node().lossyScale();
    Vec2 size{WorkshopController::CellSize, WorkshopController::CellSize};
    if (const auto* box = stack.getComponent<BoxCollider2D>()) {
        size = box->size;
    }
    return {size.x * scale.x, size.y * scale.y};
}

Rect spriteRect(const SceneObject& object, const Sprite& picture) {
    const Vec3 scale = object.node().lossyScale();
    return BoardFraming::centredRect(object.node().position().xy(),
                                     {picture.size.x * scale.x, picture.size.y * scale.y});
}

}  // namespace

void WorkshopLayout::Start() {
    // The parts are measured before the first layout, while the tray still has the scene's place
    // and size. Later passes choose from these figures and not from the previous result, so
    // resizing back and forth does not add up.
    findParts();
    layOut(Engine::current().screenSize());
    screenResized_ = Engine::current().screenResized.subscribe(
        [this](Engine&, const Engine::ScreenArgs& sizes) { layOut(sizes.Value1); });
}

void WorkshopLayout::findParts() {
    camera_ = Camera::main();
    if (camera_) {
        sceneView_ = BoardFraming::View::of(*camera_);
    }
    controller_ = object().getComponent<WorkshopController>();
    const SceneObject* board = object().findChild("board");
    const SceneObject* panel = board ? board->findChild("panel") : nullptr;
    const Sprite* boardPicture = panel ? panel->getComponent<Sprite>() : nullptr;
    tray_ = object().findChild("tray");
    traySprite_ = tray_ ? tray_->getComponent<Sprite>() : nullptr;
    if (!boardPicture || !traySprite_) {
        Log::error("WorkshopLayout " + object().path() +
                   " needs the pictures board/panel and tray; the workshop keeps the scene's "
                   "layout");
        // Clearing the camera switches every later layOut off at its first test. That is why
        // placeTray can use the tray and its sprite without testing them.
        camera_ = nullptr;
        return;
    }
    board_ = spriteRect(*panel, *boardPicture);
    sceneTray_ = spriteRect(*tray_, *traySprite_);
}

void WorkshopLayout::layOut(Vec2 screenBefore) {
    const Vec2 screen = Engine::current().screenSize();
    if (!camera_ || screen.x < 1 || screen.y < 1) {
        return;
    }
    SceneObject* held = controller_ ? controller_->HeldPiece() : nullptr;
    // The engine already reports the new size here, so the old one is passed in, and this must
    // come before the camera is framed again.
    const Vec2 heldOnScreen =
        held ? camera_->worldToScreenOf(held->node().position(), screenBefore) : Vec2{};
    const BoardFraming::Arrangement chosen =
        BoardFraming::choose(board_, sceneTray_, TrayBelowSize, sceneView_, screen);
    placeTray(chosen);
    BoardFraming::frame(*camera_, chosen, sceneView_, screen);
    if (held) {
        const Vec3 at = held->node().position();
        // The screen point is held within the new window: a piece at x 900 in a window narrowed to
        // 800 comes back at x 800. Its depth is kept from before.
        const Vec3 kept = camera_->screenToWorld({std::clamp(heldOnScreen.x, 0.0f, screen.x),
                                                  std::clamp(heldOnScreen.y, 0.0f, screen.y)});
        held->node().setPosition({kept.x, kept.y, at.z});
    }
}

// The stacks the tray offers, in the scene's order, go to their places in the tray.
void WorkshopLayout::placeTray(const BoardFraming::Arrangement& arrangement) {
    trayBelow_ = arrangement.trayBelow;
    const Vec2 centre = BoardFraming::centreOf(arrangement.tray);
    // The tray moves first because the stacks are its children and move with it; their own world
    // positions are set afterwards.
    tray_->node().localPosition.x = centre.x;
    tray_->node().localPosition.y = centre.y;
    traySprite_->image = trayBelow_ ? kTrayBelowPicture : kTraySidePicture;
    traySprite_->size = {arrangement.tray.width, arrangement.tray.height};
    std::vector<SceneObject*> stacks;
    std::vector<Vec2> sizes;
    for (std::size_t i = 0; i < tray_->node().childCount(); ++i) {
        SceneObject& stack = tray_->node().child(i).object();
        // Inactive stacks take up no room in the tray. The two lists grow together, so one index
        // names a stack, its size and its place.
        if (stack.activeSelf()) {
            stacks.push_back(&stack);
            sizes.push_back(grabSizeOf(stack));
        }
    }
    std::vector<Vec2> places;
    // A tray that is too full is only logged. The loop below still reads a place for each stack,
    // so it relies on arrange filling the list in that case too.
    if (!TrayLayout::arrange(arrangement.tray, sizes, places)) {
        Log::error("WorkshopLayout: the workshop's stacks do not all fit in the tray");
    }
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        const float z = stacks[i]->node().position().z;
        stacks[i]->node().setPosition({places[i].x, places[i].y, z});
    }
}

}  // namespace tam
