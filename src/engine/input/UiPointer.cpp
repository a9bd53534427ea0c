/*
 * Sends each finger either to a hold or to the touch service. A press tries the immediate-mode
 * buttons first, then the scene's controls, and passes on what neither takes. The hold list is the
 * shared state: while a finger has an entry there its moves are dropped, and its release tests the
 * screen again to decide on a click. Hit tests work in top-left pixels, while callers and the
 * touch service use bottom-left ones.
 */
#include "engine/input/UiPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/session/Engine.h"
#include "engine/ui/ScreenControl.h"

namespace tam {
namespace {

// The absolute values keep a control mirrored by a negative scale pressable. A width of 2 at scale
// -1 and 50 pixels per unit gives a half width of 50, and a point exactly on the edge counts.
bool covers(const Component& control, const ScreenMapping& mapping, Vec2 point) {
    const Vec2 size = ScreenControl::touchSize(control);
    const Vec3 scale = control.node().lossyScale();
    const float halfWidth = std::abs(size.x * scale.x) * mapping.pixelsPerUnit / 2;
    const float halfHeight = std::abs(size.y * scale.y) * mapping.pixelsPerUnit / 2;
    const Vec2 centre = mapping.toPixels(control.node().position().xy());
    return std::abs(point.x - centre.x) <= halfWidth && std::abs(point.y - centre.y) <= halfHeight;
}

}  // namespace

UiPointer::UiPointer(Engine& engine) : engine_(engine) {
    holds_.reserve(10);
}

Vec2 UiPointer::topLeft(Vec2 screen) const {
    return {screen.x, engine_.screenSize().y - screen.y};
}

std::vector<UiPointer::Hold>::iterator UiPointer::holdOf(int finger) {
    return std::find_if(holds_.begin(), holds_.end(),
                        [finger](const Hold& h) { return h.finger == finger; });
}

bool UiPointer::holds(int finger) const {
    return std::any_of(holds_.begin(), holds_.end(),
                       [finger](const Hold& h) { return h.finger == finger; });
}

bool UiPointer::holdsControl(const Component& control) const {
    return std::any_of(holds_.begin(), holds_.end(),
                       [&control](const Hold& h) { return h.control.get() == &control; });
}

bool UiPointer::press(int finger, Vec2 screen) {
    // Keeps at most one hold per finger; a repeated press raises no second event.
    if (holds(finger)) {
        return true;
    }
    if (const auto gui = guiButtonAt(topLeft(screen))) {
        // The rectangle is copied, so the release is tested against the button's place at the time
        // of the press.
        holds_.push_back({finger, nullptr, gui, {}});
        engine_.focus().pointerPressed(nullptr);
        Pressed.raise(*this, {nullptr});
        return true;
    }
    if (const Hit hit = controlAt(screen); hit.control) {
        Hold& hold =
            holds_.emplace_back(Hold{finger, Ref<Component>(hit.control), std::nullopt, {}});
        // A control that does not answer still keeps its hold, so the press cannot fall through to
        // the board behind it.
        const bool answering = ScreenControl::answers(*hit.control, hit.interactable);
        if (answering) {
            hold.look.press(hit.control->object());
        }
        engine_.focus().pointerPressed(answering ? &hit.control->object() : nullptr);
        Pressed.raise(*this, {answering ? hit.control : nullptr});
        return true;
    }
    engine_.touch().press(finger, screen);
    engine_.focus().pointerPressed(nullptr);
    Pressed.raise(*this, {nullptr});
    return false;
}

void UiPointer::moveTo(int finger, Vec2 screen) {
    if (!holds(finger)) {
        engine_.touch().moveTo(finger, screen);
    }
}

void UiPointer::releaseAll() {
    engine_.touch().releaseAll();
    for (Hold& hold : holds_) {
        hold.look.release();
    }
    holds_.clear();
}

bool UiPointer::release(int finger, Vec2 screen) {
    const auto hold = holdOf(finger);
    if (hold == holds_.end()) {
        engine_.touch().release(finger, screen);
        return false;
    }
    // The entry leaves the list before any click runs, so a click that leads back into this class
    // finds no hold for this finger and cannot invalidate the iterator.
    Hold held = *hold;
    holds_.erase(hold);
    // The control looks itself again before its click can close its form or load a scene.
    held.look.release();
    if (held.guiButton) {
        if (held.guiButton->contains(topLeft(screen))) {
            engine_.gui().click(topLeft(screen));
        }
        return true;
    }
    // The hit is worked out afresh: a control that has since been covered, destroyed or made
    // non-interactable gets no click, though the release still counts as held.
    const Hit hit = controlAt(screen);
    if (Component* control = held.control.get();
        control && hit.control == control && hit.interactable) {
        ScreenControl::click(*control);
    }
    return true;
}

std::optional<Rect> UiPointer::guiButtonAt(Vec2 point) const {
    const ImmediateGui& gui = engine_.gui();
    // The last command is drawn last, on top.
    for (std::size_t i = gui.commandCount(); i-- > 0;) {
        const ImmediateGui::Command& command = gui.commands()[i];
        if (command.kind == ImmediateGui::Kind::Button && command.rect.contains(point)) {
            return command.rect;
        }
    }
    return std::nullopt;
}

UiPointer::Hit UiPointer::controlAt(Vec2 screen) {
    Scene* scene = engine_.scene();
    if (!scene) {
        return {};
    }
    const Vec2 point = topLeft(screen);
    // Collected anew on each call, so the hit follows the scene as it stands now.
    walk_.collect(*scene, engine_.screenSize());
    Hit top;
    walk_.visit([&](const CanvasVisit& visit) {
        // An object that does not block raycasts is passed over, which leaves a control beneath it
        // as the hit.
        if (!visit.fade.blocksRaycasts) {
            return true;
        }
        for (const auto& component : visit.object.components()) {
            Component* c = component.get();
            if (ScreenControl::is(*c) && c->isActiveAndEnabled() &&
                covers(*c, visit.mapping, point)) {
                top = {c, visit.fade.interactable};  // later is drawn over earlier
            }
        }
        return true;
    });
    return top;
}

}  // namespace tam
