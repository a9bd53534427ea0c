/*
 * Arranges board, tray and pieces for the current window size. Start looks up the parts once and
 * remembers the scene's own view and tray position, and every layout is worked out from these.
 * Each pass lets BoardFraming choose an arrangement, moves the tray, reframes the camera and only
 * then moves the pieces, since a dragged piece is placed through the new camera. The same pass
 * runs again at each change of the window size.
 */
#include "game/gui/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/session/Engine.h"
#include "game/circuit/GameManager.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"
#include "game/dragsnap/TrayLayout.h"

namespace tam {
namespace {

constexpr const char* kTraySidePicture = "tray";
constexpr const char* kTrayBelowPicture = "tray_wide";

// The box a picture or touch area of `size` takes once turned by the object's angle.
Vec2 turned(Vec2 size, float degrees) {
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    // The absolute values keep the box positive at any angle. A 3 x 1 picture turned by 90 degrees
    // takes 1 x 3, and turned by 45 degrees about 2.83 x 2.83.
    const float c = std::abs(std::cos(angle));
    const float s = std::abs(std::sin(angle));
    return {size.x * c + size.y * s, size.x * s + size.y * c};
}

// What a finger can take of a piece while it rests: its collider (its picture without one).
Vec2 restingSizeOf(const SceneObject& piece) {
    // Used for a piece that has neither a box collider nor a sprite.
    Vec2 size{1.5f, 1.5f};
    if (const auto* box = piece.getComponent<BoxCollider2D>()) {
        size = box->size;
    } else if (const auto* sprite = piece.getComponent<Sprite>()) {
        size = sprite->size;
    }
    const Vec2 box = turned(size, piece.node().localRotation.z);
    // The turned box is shrunk to the scale of a resting piece, because these sizes serve to share
    // out the tray.
    return {box.x * GameManager::RestingScale, box.y * GameManager::RestingScale};
}

}  // namespace

Ref<LevelLayout> LevelLayout::Instance;

void LevelLayout::Start() {
    Instance = this;
    findParts();
    // Nothing has been laid out yet, so the present size also stands for the one before. findParts
    // must have run, as the layout needs the camera, the board and the pieces.
    layOut(Engine::current().screenSize());
    screenResized_ = Engine::current().screenResized.subscribe(
        [this](Engine&, const Engine::ScreenArgs& sizes) { layOut(sizes.Value1); });
}

void LevelLayout::findParts() {
    Scene* scene = object().scene();
    camera_ = Camera::main();
    if (camera_) {
        // Taken before the first framing changes the camera, so that later layouts start from the
        // scene's view and not from their own last result.
        sceneView_ = BoardFraming::View::of(*camera_);
    }
    const SceneObject* panel = scene->findPath("/board/panel");
    const Sprite* boardPicture = panel ? panel->getComponent<Sprite>() : nullptr;
    if (boardPicture) {
        const Vec3 scale = panel->node().lossyScale();
        board_ = BoardFraming::centredRect(
            panel->node().position().xy(),
            {boardPicture->size.x * scale.x, boardPicture->size.y * scale.y});
    } else {
        Log::error(
            "LevelLayout: the level has no board picture /board/panel; the board is taken "
            "to be 9 x 7.5 units at the middle");
        board_ = BoardFraming::centredRect({0, 0}, {9, 7.5f});
    }
    tray_ = scene->findPath("/tray");
    traySprite_ = tray_ ? tray_->getComponent<Sprite>() : nullptr;
    for (DragDropManager* manager : scene->findObjectsOfType<DragDropManager>()) {
        dragManagers_.emplace_back(manager);
    }
    slots_ = scene->findObjectOfType<HighlightManager>();
    if (const SceneObject* pieces = scene->findPath("/pieces")) {
        for (std::size_t i = 0; i < pieces->node().childCount(); ++i) {
            SceneObject& piece = pieces->node().child(i).object();
            if (piece.getComponent<Puzzle>()) {
                // The resting size is measured once, here; a later change of the piece's collider
                // or angle does not reach the layout.
                pieces_.push_back({&piece, restingSizeOf(piece), {}});
            }
        }
    }
    // Without a tray object, its place is taken to be right of the board: the board's right edge,
    // the gap, then half the tray's width, at the height of the board's centre.
    sceneTrayCentre_ =
        tray_ ? tray_->node().position().xy()
              : Vec2{board_.x + board_.width + BoardFraming::TrayGap + TraySideSize.x / 2,
                     BoardFraming::centreOf(board_).y};
    // The first layout treats this as the old tray, so pieces lying inside it are moved to their
    // places.
    trayRect_ = BoardFraming::centredRect(sceneTrayCentre_, TraySideSize);
}

void LevelLayout::layOut(Vec2 screenBefore) {
    const Vec2 screen = Engine::current().screenSize();
    // Without a camera, or with a window that has no real area, the last layout stays untouched.
    if (!camera_ || screen.x < 1 || screen.y < 1) {
        return;
    }
    SceneObject* dragged = draggedPiece();
    // Worked out with the old window size and before the camera is reframed; afterwards the
    // piece's former place on the screen could no longer be found.
    const Vec2 draggedOnScreen =
        dragged ? camera_->worldToScreenOf(dragged->node().position(), screenBefore) : Vec2{};
    // The tray passed in is the scene's, not the current one, so a given window size gets the same
    // arrangement whatever sizes came before.
    const BoardFraming::Arrangement chosen =
        BoardFraming::choose(board_, BoardFraming::centredRect(sceneTrayCentre_, TraySideSize),
                             TrayBelowSize, sceneView_, screen);
    // placeTray overwrites trayRect_, while placePieces still has to know which pieces lay in the
    // tray until now.
    const Rect oldTray = trayRect_;
    placeTray(chosen);
    BoardFraming::frame(*camera_, chosen, sceneView_, screen);
    // The finger holding a piece stays where it is on the screen, and the piece under it, within
    // the window.
    const Vec2 keptOnScreen{std::clamp(draggedOnScreen.x, 0.0f, screen.x),
                            std::clamp(draggedOnScreen.y, 0.0f, screen.y)};
    placePieces(oldTray, dragged, keptOnScreen);
}

void LevelLayout::placeTray(const BoardFraming::Arrangement& arrangement) {
    trayBelow_ = arrangement.trayBelow;
    trayRect_ = arrangement.tray;
    if (tray_) {
        Vec3& at = tray_->node().localPosition;
        const Vec2 centre = BoardFraming::centreOf(trayRect_);
        // Only x and y follow the arrangement; z stays as the scene set it.
        at.x = centre.x;
        at.y = centre.y;
    }
    if (traySprite_) {
        traySprite_->image = trayBelow_ ? kTrayBelowPicture : kTraySidePicture;
        traySprite_->size = trayBelow_ ? TrayBelowSize : TraySideSize;
    }
    std::vector<Vec2> sizes;
    sizes.reserve(pieces_.size());
    for (const Piece& piece : pieces_) {
        sizes.push_back(piece.restingSize);
    }
    std::vector<Vec2> places;
    // The loop below reads places[i] for every piece, so arrange has to give one place per size
    // even when it reports that they do not fit.
    if (!TrayLayout::arrange(trayRect_, sizes, places)) {
        Log::error("LevelLayout: the level's pieces do not all fit in the tray");
    }
    HighlightManager* slots = slots_.get();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i].trayPlace = places[i];
        if (const SceneObject* piece = pieces_[i].object.get(); piece && slots) {
            // The home is moved for every piece, including those in slots or under a finger, so
            // that one sent home later goes to the tray's new place.
            slots->SetHome(*piece, places[i]);
        }
    }
}

void LevelLayout::placePieces(const Rect& oldTray, SceneObject* dragged, Vec2 draggedOnScreen) {
    for (const Piece& piece : pieces_) {
        SceneObject* object = piece.object.get();
        if (!object) {
            continue;
        }
        const auto* puzzle = object->getComponent<Puzzle>();
        Vec3 at = object->node().position();
        // The dragged piece is handled first, since the tray rule below could otherwise pull it
        // from the finger. Other pieces move only if they are not snapped and lie in the old tray
        // or off the board: with a 9 x 7.5 board around the origin, a loose piece at (2, 1) stays
        // unless the old tray covers it, and one at (5, 0) goes to its tray place.
        if (object == dragged) {
            const Vec3 kept = camera_->screenToWorld(draggedOnScreen);
            object->node().setPosition({kept.x, kept.y, at.z});
        } else if (!(puzzle && puzzle->SnappedTo) &&
                   (oldTray.contains(at.xy()) || !board_.contains(at.xy()))) {
            object->node().setPosition({piece.trayPlace.x, piece.trayPlace.y, at.z});
        }
    }
}

SceneObject* LevelLayout::draggedPiece() const {
    for (const Ref<DragDropManager>& manager : dragManagers_) {
        if (manager && manager->Dragged()) {
            return manager->Dragged();
        }
    }
    return nullptr;
}

}  // namespace tam
