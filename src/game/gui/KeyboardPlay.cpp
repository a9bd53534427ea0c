/*
 * Lets the keyboard focus drive a KeysFinger that picks up, moves and drops pieces. The focus asks
 * for the stops, which are pieces and buttons while nothing is carried and slots while a piece is;
 * activating a stop takes, drops or taps. Focus moves and steer then shift the finger. Each Update
 * checks that the manager in carrier_ still drags the piece the finger holds, and puts the piece
 * back when an overlay opens.
 */
#include "game/gui/KeyboardPlay.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/session/Engine.h"
#include "engine/ui/OverlayStack.h"
#include "game/components/RotateButton.h"
#include "game/components/Switch.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"

namespace tam {

void KeyboardPlay::OnEnable() {
    Engine::current().focus().addProvider(*this);
}

void KeyboardPlay::OnDisable() {
    Engine::current().focus().removeProvider(*this);
    // The finger is lifted without focusOn, because this provider has just left the focus and must
    // not move it any more.
    finger_.drop();
    carrier_ = nullptr;
}

// Once, at the first key: the level pairs its pieces with their slots before its first frame.
void KeyboardPlay::collect() {
    if (collected_) {
        return;
    }
    // Set before the scene is checked, so a first call without a scene is not retried and the
    // lists stay empty.
    collected_ = true;
    const Scene* scene = object().scene();
    if (!scene) {
        return;
    }
    for (DragDropManager* manager : scene->findObjectsOfType<DragDropManager>()) {
        managers_.emplace_back(manager);
    }
    pairing_ = scene->findObjectOfType<HighlightManager>();
    if (const HighlightManager* pairing = pairing_.get()) {
        for (const Ref<DragDropManager>& manager : managers_) {
            for (const Ref<SceneObject>& piece : manager->objects()) {
                for (Highlight* slot :
                     piece ? pairing->HighlightsOf(*piece) : std::vector<Highlight*>{}) {
                    // Several pieces may go to the same slot. It is entered once, so that Tab does
                    // not stop at it twice.
                    const bool known = std::any_of(
                        slots_.begin(), slots_.end(),
                        [slot](const Ref<SceneObject>& s) { return s.get() == &slot->object(); });
                    if (slot && !known) {
                        slots_.emplace_back(&slot->object());
                    }
                }
            }
        }
    }
    // Tab goes over the board's slots as a reader does: rows from the top, each from the left.
    std::stable_sort(slots_.begin(), slots_.end(), [](const auto& a, const auto& b) {
        const Vec3 p = a->node().position();
        const Vec3 q = b->node().position();
        // Slots at (2, 3), (0, 1) and (1, 3) come out as (1, 3), (2, 3), (0, 1). The heights are
        // compared exactly, so two slots share a row only when their y is equal.
        return p.y != q.y ? p.y > q.y : p.x < q.x;
    });
    for (const Switch* lever : scene->findObjectsOfType<Switch>()) {
        // The collider of a switch is looked up on its stick, not on the switch's own object; a
        // switch without a stick or collider gives no stop.
        if (const SceneObject* stick = lever->stick.get()) {
            if (auto* collider = stick->getComponent<Collider2D>()) {
                buttons_.emplace_back(collider);
            }
        }
    }
    for (const RotateButton* button : scene->findObjectsOfType<RotateButton>()) {
        if (auto* collider = button->object().getComponent<Collider2D>()) {
            buttons_.emplace_back(collider);
        }
    }
}

void KeyboardPlay::appendFocusStops(std::vector<SceneObject*>& stops) {
    collect();
    // A carried piece leaves only the slots to go to. One without slots offers no stops at all and
    // is moved by steer instead.
    if (Carrying()) {
        if (slotted_) {
            for (const Ref<SceneObject>& slot : slots_) {
                stops.push_back(slot.get());
            }
        }
        return;
    }
    for (const Ref<DragDropManager>& manager : managers_) {
        if (manager) {
            for (const Ref<SceneObject>& piece : manager->objects()) {
                stops.push_back(piece.get());
            }
        }
    }
    for (const Ref<Collider2D>& button : buttons_) {
        if (button) {
            stops.push_back(&button->object());
        }
    }
}

void KeyboardPlay::activateFocusStop(SceneObject& stop, Key /*key*/) {
    // While a piece is carried the stop itself does not matter: focusMovedTo has been moving the
    // finger along with the focus, so activating means dropping right here.
    if (Carrying()) {
        focusOn(finger_.drop());
        return;
    }
    if (DragDropManager* manager = managerOf(stop)) {
        take(stop, *manager);
        return;
    }
    for (const Ref<Collider2D>& button : buttons_) {
        if (button && &button->object() == &stop) {
            finger_.tap(*button);
            return;
        }
    }
}

DragDropManager* KeyboardPlay::managerOf(const SceneObject& piece) const {
    for (const Ref<DragDropManager>& manager : managers_) {
        if (!manager) {
            continue;
        }
        const auto& pieces = manager->objects();
        if (std::any_of(pieces.begin(), pieces.end(),
                        [&piece](const Ref<SceneObject>& p) { return p.get() == &piece; })) {
            return manager.get();
        }
    }
    return nullptr;
}

bool KeyboardPlay::anyDrag() const {
    return std::any_of(managers_.begin(), managers_.end(),
                       [](const Ref<DragDropManager>& m) { return m && m->Dragged() != nullptr; });
}

void KeyboardPlay::take(SceneObject& piece, DragDropManager& manager) {
    // Every manager is asked, not just this piece's own, so a drag elsewhere on the board blocks
    // the keys too. When the take fails, carrier_ and slotted_ keep their values and nothing is
    // carried.
    if (anyDrag() || !finger_.take(piece)) {
        return;
    }
    carrier_ = &manager;
    const HighlightManager* pairing = pairing_.get();
    // Without a HighlightManager no piece counts as slotted, and each one moves by steps.
    slotted_ = pairing && !pairing->HighlightsOf(piece).empty();
}

void KeyboardPlay::focusMovedTo(SceneObject& stop) {
    finger_.carryTo(stop.node().position().xy());
}

bool KeyboardPlay::steer(Vec2 direction) {
    const SceneObject* piece = finger_.carried();
    // Pieces with slots are refused here because they travel through focusMovedTo.
    if (!piece || slotted_) {
        return false;
    }
    // Each step starts from where the piece is now, not from the last target: a piece at x = 2
    // pushed right is sent to 2.25, and if it could not follow, the missed distance does not add
    // up.
    finger_.carryTo(piece->node().position().xy() + direction * KnobStep);
    return true;
}

void KeyboardPlay::focusOn(SceneObject* piece) {
    carrier_ = nullptr;
    Engine::current().focus().focus(piece);
}

void KeyboardPlay::putBack() {
    focusOn(finger_.putBack());
}

void KeyboardPlay::Update() {
    if (!Carrying()) {
        return;
    }
    const DragDropManager* manager = carrier_.get();
    // This comes before the overlay check, so putBack runs only for a piece that its manager
    // really drags.
    if (!manager || manager->Dragged() != finger_.carried()) {
        // The piece was not taken after all, or went: the keys' finger lets go of nothing.
        focusOn(finger_.drop());
        return;
    }
    if (OverlayStack::topmost()) {
        putBack();
    }
}

}  // namespace tam
