/*
 * Lets the keyboard walk over and press what a pointer could, with a ring drawn round the focused
 * object. Each frame step() turns the keys into at most one action, gathers the stops afresh and
 * then shows the ring, moves the focus or presses. The focus itself lives in the engine, while the
 * list of stops serves only the action at hand. A provider that holds the keys, the carrier, comes
 * before all else: its stops are then the only ones.
 */
#include "engine/input/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"
#include "engine/ui/FocusProvider.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/OverlayStack.h"
#include "engine/ui/ScreenArea.h"
#include "engine/ui/ScreenControl.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {
namespace {

constexpr Color kInk{0.169f, 0.176f, 0.259f, 1};
constexpr Color kGold{1, 0.788f, 0.235f, 1};

// An object counts as within itself, so an overlay that is its own control stays reachable.
bool isWithin(const SceneObject& object, const SceneObject& ancestor) {
    return &object == &ancestor || object.node().isChildOf(ancestor.node());
}

// The answering control of an object, or none.
Component* answeringControl(const SceneObject& object, bool interactable) {
    // The first component that is enabled and answers wins; a disabled control does not hide a
    // working one behind it on the same object.
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (ScreenControl::is(*c) && c->isActiveAndEnabled() &&
            ScreenControl::answers(*c, interactable)) {
            return c;
        }
    }
    return nullptr;
}

// Whether the player sees the control: a picture or a label of its own or of a child. A button
// without one (a hidden shortcut for tests) is no stop: the ring would stand round nothing.
bool isDrawn(const SceneObject& object) {
    const auto drawn = [](const SceneObject& o) {
        return o.getComponent<UiImage>() != nullptr || o.getComponent<UiText>() != nullptr;
    };
    if (drawn(object)) {
        return true;
    }
    const Node& node = object.node();
    // Only direct children are looked at: a picture two levels down does not make the object a
    // stop.
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (drawn(node.child(i).object())) {
            return true;
        }
    }
    return false;
}

// A band of `width` pixels just outside `inner`, as four bars.
void band(ImmediateGui& gui, Rect inner, float width, Color color) {
    // The first two bars run the full outer width and the side bars only the inner height, so no
    // corner is painted twice. A 20 by 20 inner rect at (10, 10) with width 2 gives an outer one
    // of 24 by 24 at (8, 8).
    const Rect outer{inner.x - width, inner.y - width, inner.width + 2 * width,
                     inner.height + 2 * width};
    gui.fill({outer.x, outer.y, outer.width, width}, color);
    gui.fill({outer.x, inner.y + inner.height, outer.width, width}, color);
    gui.fill({outer.x, inner.y, width, inner.height}, color);
    gui.fill({inner.x + inner.width, inner.y, width, inner.height}, color);
}

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

}  // namespace

KeyboardFocus::KeyboardFocus(Engine& engine) : engine_(engine) {
    stops_.reserve(64);
    provided_.reserve(64);
    providers_.reserve(4);
}

SceneObject* KeyboardFocus::focused() const {
    return engine_.focusedControl.get();
}

void KeyboardFocus::focus(SceneObject* object) {
    engine_.focusedControl = object;
}

// A press on nothing hides the ring but keeps the focus, so the next key can show it where it was.
void KeyboardFocus::pointerPressed(SceneObject* pressed) {
    ringShown_ = false;
    if (pressed) {
        focus(pressed);
    }
}

void KeyboardFocus::addProvider(Component& provider) {
    // Removing first keeps a provider listed once and moves it to the end; the list's order is
    // also the order of the provided stops.
    removeProvider(provider);
    providers_.emplace_back(&provider);
}

void KeyboardFocus::removeProvider(const Component& provider) {
    std::erase_if(providers_,
                  [&provider](const Ref<Component>& p) { return !p || p.get() == &provider; });
}

FocusProvider* KeyboardFocus::carrier() {
    for (const Ref<Component>& ref : providers_) {
        // An emptied reference gives a null pointer, which the cast passes through as null. Among
        // several that hold the keys, the one registered first is taken.
        auto* provider = dynamic_cast<FocusProvider*>(ref.get());
        if (provider && provider->holdsKeys()) {
            return provider;
        }
    }
    return nullptr;
}

KeyboardFocus::Action KeyboardFocus::actionOfThisFrame(const FocusProvider* carrier) const {
    const Input& keys = engine_.input();
    // The order of the checks is the priority when several keys go down in one frame. Back counts
    // only with a carrier; otherwise it is no action here.
    if (carrier && keys.getKeyDown(Key::Back)) {
        return Action::PutBack;
    }
    if (keys.getKeyDown(Key::Enter) || keys.getKeyDown(Key::Space)) {
        return Action::Press;
    }
    if (keys.getKeyDown(Key::Tab)) {
        return keys.getKey(Key::Shift) ? Action::Previous : Action::Next;
    }
    static constexpr std::pair<Key, Action> arrows[] = {{Key::Left, Action::Left},
                                                        {Key::Right, Action::Right},
                                                        {Key::Up, Action::Up},
                                                        {Key::Down, Action::Down}};
    for (const auto& [key, action] : arrows) {
        if (keys.getKeyDown(key)) {
            return action;
        }
    }
    return Action::None;
}

void KeyboardFocus::step() {
    if (!engine_.scene()) {
        return;
    }
    FocusProvider* holder = carrier();
    const Action action = actionOfThisFrame(holder);
    if (action == Action::None) {
        return;
    }
    if (action == Action::PutBack) {
        // The holder is not null here, since PutBack is chosen only with a carrier. It puts back
        // only if the claim on the back press succeeds.
        if (OverlayStack::claimBackPress()) {
            holder->putBack();
        }
        return;
    }
    collectStops(holder);
    const int at = indexOfFocus();
    // While the ring is hidden the key is spent on showing it, so even Enter presses nothing yet.
    if (!ringShown_) {
        showRing(action == Action::Previous, at, holder);
        return;
    }
    switch (action) {
        case Action::Press:
            press(holder);
            return;
        case Action::Next:
            moveBy(1, at, holder);
            return;
        case Action::Previous:
            moveBy(-1, at, holder);
            return;
        default:
            // Only the four arrows get this far, as None and PutBack have returned above.
            moveToward(directionOf(action), holder);
            return;
    }
}

// The first key after a pointer press (or ever) only shows where the keys are: on the focused
// stop, or else on the first one (the last for Shift+Tab).
void KeyboardFocus::showRing(bool fromTheEnd, int at, FocusProvider* carrier) {
    ringShown_ = true;
    announce(nullptr);
    // With a carrier the focus stays where it is, even outside the stops.
    if (at < 0 && !stops_.empty() && !carrier) {
        moveTo(fromTheEnd ? stops_.back() : stops_.front(), carrier);
    }
}

void KeyboardFocus::moveBy(int step, int at, FocusProvider* carrier) {
    const int count = static_cast<int>(stops_.size());
    if (count == 0) {
        return;
    }
    // Adding count keeps the left side of % from going negative. Of 5 stops, a step of -1 from 0
    // gives 4 and a step of 1 from 4 gives 0. Without a focused stop, forward starts at the first
    // and backward at the last.
    const int next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    announce(nullptr);
    moveTo(stops_[static_cast<std::size_t>(next)], carrier);
}

Vec2 KeyboardFocus::directionOf(Action arrow) {
    switch (arrow) {
        case Action::Left:
            return {-1, 0};
        case Action::Right:
            return {1, 0};
        case Action::Up:
            // Up is positive because stop centres are measured from the bottom of the screen.
            return {0, 1};
        default:
            return {0, -1};
    }
}

void KeyboardFocus::collectStops(FocusProvider* carrier) {
    stops_.clear();
    if (carrier) {
        appendProvided(*carrier);
        return;
    }
    // An open overlay shuts out the providers and every control outside it. Without one, the
    // provided stops come first and the screen's controls follow.
    const Component* overlay = OverlayStack::topmost();
    if (!overlay) {
        std::erase_if(providers_, [](const Ref<Component>& p) { return !p; });
        for (const Ref<Component>& ref : providers_) {
            if (auto* provider = dynamic_cast<FocusProvider*>(ref.get())) {
                appendProvided(*provider);
            }
        }
    }
    appendControls(overlay ? &overlay->object() : nullptr);
}

void KeyboardFocus::appendProvided(FocusProvider& provider) {
    provided_.clear();
    provider.appendFocusStops(provided_);
    for (SceneObject* object : provided_) {
        if (!object || !object->activeInHierarchy()) {
            continue;
        }
        if (const std::optional<ScreenArea> area = ScreenArea::of(*object)) {
            // A stop has either a control or a provider, never both; press() goes by this to
            // decide who acts on it.
            stops_.push_back({object, area->centre(), nullptr, &provider});
        }
    }
}

// Every answering control of the screen (below `within`, when it is given), in reading order:
// from the top row down, each row from the left.
void KeyboardFocus::appendControls(const SceneObject* within) {
    // Marks where this call's stops begin, so that sorting leaves the provided ones before them in
    // their own order.
    const std::size_t first = stops_.size();
    walk_.collect(*engine_.scene(), engine_.screenSize());
    walk_.visit([&](const CanvasVisit& visit) {
        if (!visit.fade.blocksRaycasts) {
            return true;
        }
        if (within && !isWithin(visit.object, *within)) {
            return true;
        }
        Component* control = answeringControl(visit.object, visit.fade.interactable);
        if (control && isDrawn(visit.object)) {
            if (const std::optional<ScreenArea> area = ScreenArea::of(visit.object)) {
                stops_.push_back({&control->object(), area->centre(), control, nullptr});
            }
        }
        return true;
    });
    std::stable_sort(stops_.begin() + static_cast<std::ptrdiff_t>(first), stops_.end(),
                     [](const Stop& a, const Stop& b) {
                         // Rows are compared exactly: a centre at 300.5 comes before one at 300
                         // whatever their x. Equal centres keep the order of the walk.
                         if (a.centre.y != b.centre.y) {
                             return a.centre.y > b.centre.y;
                         }
                         return a.centre.x < b.centre.x;
                     });
}

int KeyboardFocus::indexOfFocus() const {
    const SceneObject* current = focused();
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        if (stops_[i].object == current) {
            return static_cast<int>(i);
        }
    }
    // Also the answer when nothing is focused, as no stop has a null object.
    return -1;
}

void KeyboardFocus::moveTo(const Stop& stop, FocusProvider* carrier) {
    // The focus is set before the carrier hears of the move.
    focus(stop.object);
    if (carrier) {
        carrier->focusMovedTo(*stop.object);
    }
}

// The nearest stop that way: the distance along the arrow counts once, the distance across it
// twice, so that a stop straight ahead wins over a nearer one off to the side.
void KeyboardFocus::moveToward(Vec2 direction, FocusProvider* carrier) {
    announce(nullptr);
    // The carrier may take the arrow for itself; the search below runs only when it declines.
    if (carrier && carrier->steer(direction)) {
        return;
    }
    const int at = indexOfFocus();
    std::optional<Vec2> from;
    if (at >= 0) {
        from = stops_[static_cast<std::size_t>(at)].centre;
    } else if (const SceneObject* current = focused()) {
        if (const std::optional<ScreenArea> area = ScreenArea::of(*current)) {
            from = area->centre();
        }
    }
    if (!from) {
        if (!stops_.empty()) {
            moveTo(stops_.front(), carrier);
        }
        return;
    }
    const Stop* best = nullptr;
    float bestScore = 0;
    for (const Stop& stop : stops_) {
        const Vec2 d = stop.centre - *from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Stops behind, level with, or less than a pixel ahead of the start are left out.
        if (stop.object == focused() || along < 1) {
            continue;
        }
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Going right from (100, 100), a stop at (300, 100) scores 200 and one at (200, 160)
        // scores 100 + 2 * 60 = 220, so the first wins though it is farther. On a tie the earlier
        // stop stays.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = &stop;
            bestScore = score;
        }
    }
    // With nothing that way the focus stays put.
    if (best) {
        moveTo(*best, carrier);
    }
}

void KeyboardFocus::press(FocusProvider* carrier) {
    SceneObject* current = focused();
    // Enter is reported when both keys went down in this frame.
    const Key key = engine_.input().getKeyDown(Key::Enter) ? Key::Enter : Key::Space;
    if (carrier) {
        // The carrier gets the focused object without a look at the stops, so it may be handed one
        // it did not list.
        if (current) {
            announce(nullptr);
            carrier->activateFocusStop(*current, key);
        }
        return;
    }
    const int at = indexOfFocus();
    if (at < 0) {
        // Nothing pressable has the focus (its form closed): the ring goes to the first stop.
        if (!stops_.empty()) {
            announce(nullptr);
            moveTo(stops_.front(), carrier);
        }
        return;
    }
    const Stop& stop = stops_[static_cast<std::size_t>(at)];
    if (stop.control) {
        // Listeners hear of the press before the click takes effect.
        announce(stop.control);
        ScreenControl::click(*stop.control);
    } else if (stop.provider) {
        announce(nullptr);
        stop.provider->activateFocusStop(*stop.object, key);
    }
}

// A key is a press of the screen for whatever listens to presses: the click of a control, the
// hint that leaves at the first touch.
void KeyboardFocus::announce(Component* control) {
    // Null stands for a press on no control, as when the focus moves or a provider's stop is
    // activated.
    engine_.pointer().Pressed.raise(engine_.pointer(), {control});
}

bool KeyboardFocus::ringAllowedOn(const SceneObject& object) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    // While a carrier holds the keys the ring may stand on any active object, even outside the
    // topmost overlay.
    if (carrier()) {
        return true;
    }
    const Component* overlay = OverlayStack::topmost();
    return !overlay || isWithin(object, overlay->object());
}

void KeyboardFocus::drawRing(ImmediateGui& gui) {
    const SceneObject* current = focused();
    if (!ringShown_ || !current || !ringAllowedOn(*current)) {
        return;
    }
    const std::optional<ScreenArea> area = ScreenArea::of(*current);
    if (!area) {
        return;
    }
    const Vec2 screen = engine_.screenSize();
    // 4 pixels on a screen 768 high; the ring is four of them thick, and never thinner than 8.
    const float unit = std::max(2.0f, std::round(std::min(screen.x, screen.y) / 192));
    // Areas count y from the bottom and the gui from the top: on a screen 768 high, a top edge at
    // 700 becomes y = 68.
    const Rect target{area->low.x, screen.y - area->high.y, area->high.x - area->low.x,
                      area->high.y - area->low.y};
    // One unit stays clear round the target. With a unit of 4, dark runs from 4 to 8 pixels
    // outside it, gold from 8 to 16 and dark again from 16 to 20.
    const Rect inside = grown(target, unit);
    band(gui, inside, unit, kInk);
    band(gui, grown(inside, unit), 2 * unit, kGold);
    band(gui, grown(inside, 3 * unit), unit, kInk);
}

}  // namespace tam
