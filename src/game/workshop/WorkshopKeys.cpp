#include "game/workshop/WorkshopKeys.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/session/Engine.h"
#include "engine/ui/OverlayStack.h"
#include "game/dragsnap/Highlight.h"
#include "game/workshop/WorkshopController.h"

namespace tam {

void WorkshopKeys::OnEnable() {
    Engine::current().focus().addProvider(*this);
}

void WorkshopKeys::OnDisable() {
    Engine::current().focus().removeProvider(*this);
    finger_.drop();
}

// Once, at the first key: the controller lays out its cells before its first frame.
void WorkshopKeys::collect() {
    if (collected_) {
        return;
    }
    // Set before the lookups, so they run once even if a child is not found.
    collected_ = true;
    controller_ = object().getComponent<WorkshopController>();
    tray_ = object().findChild("tray");
    pieces_ = object().findChild("pieces");
    if (const SceneObject* board = object().findChild("board")) {
        for (std::size_t i = 0; i < board->node().childCount(); ++i) {
            SceneObject& cell = board->node().child(i).object();
            if (cell.getComponent<Highlight>()) {
                cells_.emplace_back(&cell);
            }
        }
    }
    // Reading order: top row first, then left to right. Comparing y exactly works because the
    // controller derives it from the row alone.
    std::stable_sort(cells_.begin(), cells_.end(), [](const auto& a, const auto& b) {
        const Vec3 p = a->node().position();
        const Vec3 q = b->node().position();
        return p.y != q.y ? p.y > q.y : p.x < q.x;
    });
}

void WorkshopKeys::appendFocusStops(std::vector<SceneObject*>& stops) {
    collect();
    if (Carrying()) {
        for (const Ref<SceneObject>& cell : cells_) {
            stops.push_back(cell.get());
        }
        return;
    }
    for (const SceneObject* parent : {tray_.get(), pieces_.get()}) {
        for (std::size_t i = 0; parent && i < parent->node().childCount(); ++i) {
            SceneObject& piece = parent->node().child(i).object();
            if (piece.getComponent<Collider2D>()) {
                stops.push_back(&piece);  // the electrons have none
            }
        }
    }
}

// Templates sit under the tray and placed pieces directly under "pieces", so the parent tells them
// apart.
bool WorkshopKeys::isPlaced(const SceneObject& piece) const {
    const SceneObject* parent = pieces_.get();
    return parent && piece.node().parent() == &parent->node();
}

void WorkshopKeys::activateFocusStop(SceneObject& stop, Key key) {
    const WorkshopController* controller = controller_.get();
    // This comes before the HeldPiece test, which the keys' own carried piece would also meet,
    // leaving no way to drop it.
    if (Carrying()) {
        Engine::current().focus().focus(finger_.drop());
        return;
    }
    if (!controller || controller->HeldPiece()) {
        return;  // a finger holds a piece: one at a time
    }
    // Space taps a placed piece where it lies, which turns it a quarter; any other key, or a piece
    // in the tray, leads to a take.
    if (key == Key::Space && isPlaced(stop)) {
        if (const auto* collider = stop.getComponent<Collider2D>()) {
            finger_.tap(*collider);
        }
        return;
    }
    finger_.take(stop);
}

void WorkshopKeys::focusMovedTo(SceneObject& stop) {
    finger_.carryTo(stop.node().position().xy());
}

void WorkshopKeys::putBack() {
    Engine::current().focus().focus(finger_.putBack());
}

void WorkshopKeys::Update() {
    if (!Carrying()) {
        return;
    }
    const WorkshopController* controller = controller_.get();
    // The controller decides whether a take succeeded, so its held piece is what counts here.
    SceneObject* held = controller ? controller->HeldPiece() : nullptr;
    if (!held) {
        finger_.drop();  // not taken after all: the finger lets go of nothing
        return;
    }
    // A stack of the tray gives the finger a new piece of its kind.
    finger_.carryInstead(*held);
    // An overlay opening over the board ends the carry, so no piece stays in hand beneath it.
    if (OverlayStack::topmost()) {
        putBack();
    }
}

}  // namespace tam
