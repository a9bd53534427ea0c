/*
 * Feeds SDL mouse, touch, key and window events into the engine's pointer and keys. handle picks a
 * handler by event type; mouse and touch handlers turn positions into drawing pixels with y
 * counted upwards, then pass them on through pointerDown, pointerMove and pointerUp. Touches get
 * small ids that last from finger down to finger up. Held records let a drag continue smoothly
 * across a resize: screenResized marks them, and reported works out the shift at the finger's next
 * report. releaseAll drops every press at once, after which late reports of those fingers are
 * ignored.
 */
#include "backend/sdl/SdlInput.h"

#include <algorithm>

#include "engine/session/Engine.h"

namespace tam {
namespace {

// Touch ids are counted from the number after this one, so a touch can never share the mouse's id.
constexpr int kMouseFinger = 0;

}  // namespace

SdlInput::SdlInput(Engine& engine) : engine_(engine) {
    touches_.reserve(10);
}

void SdlInput::setPixelScale(float x, float y) {
    pixelScale_ = {x, y};
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            mouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            touchFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyboard(event.key);
            break;
        case SDL_WINDOWEVENT:
            window(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            releaseAll();
            break;
        default:
            break;
    }
}

void SdlInput::releaseAll() {
    engine_.pointer().releaseAll();
    mouseDown_ = false;
    // With the touches forgotten, later motion or up events of fingers still on the glass find no
    // id in touchFinger and are dropped; the cleared mouse flag does the same for the button.
    touches_.clear();
    held_.clear();
}

void SdlInput::screenResized() {
    for (Held& h : held_) {
        // The shift cannot be worked out yet, because the finger's position in the new coordinates
        // is known only from its next report.
        h.rebase = true;
    }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Vec2 at = fromWindow(event.x, event.y);
    // The flag keeps presses and releases in pairs: a second down is ignored, and so is an up
    // whose press was already lifted by releaseAll.
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        pointerDown(kMouseFinger, at);
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        pointerUp(kMouseFinger, at);
    }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which != SDL_TOUCH_MOUSEID && mouseDown_) {
        pointerMove(kMouseFinger, fromWindow(event.x, event.y));
    }
}

void SdlInput::touchFinger(const SDL_TouchFingerEvent& event) {
    const Vec2 at = fromTouch(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        // A down for a finger already listed is ignored, so one finger never holds two ids.
        if (!fingerOf(event)) {
            pointerDown(newFinger(event), at);
        }
        return;
    }
    const std::optional<int> id = fingerOf(event);
    if (!id) {
        return;  // a finger that went down before the focus was lost
    }
    if (event.type == SDL_FINGERMOTION) {
        pointerMove(*id, at);
        return;
    }
    pointerUp(*id, at);
    // Only now is the id free for newFinger to hand out again; the release above still needed it.
    std::erase_if(touches_, [id](const TouchFinger& t) { return t.id == *id; });
}

std::optional<int> SdlInput::fingerOf(const SDL_TouchFingerEvent& event) const {
    for (const TouchFinger& t : touches_) {
        if (t.touch == event.touchId && t.finger == event.fingerId) {
            return t.id;
        }
    }
    return std::nullopt;
}

// The lowest number from 1 that no finger down has, so that ids stay small and are reused.
int SdlInput::newFinger(const SDL_TouchFingerEvent& event) {
    // With ids 1 and 3 down, 1 is taken and 2 is free, so the new finger becomes 2.
    int id = kMouseFinger + 1;
    while (std::any_of(touches_.begin(), touches_.end(),
                       [id](const TouchFinger& t) { return t.id == id; })) {
        ++id;
    }
    touches_.push_back({event.touchId, event.fingerId, id});
    return id;
}

void SdlInput::keyboard(const SDL_KeyboardEvent& event) {
    // The system's auto-repeat sends more downs while a key is held; the engine gets only the
    // first.
    if (event.repeat) {
        return;
    }
    if (const std::optional<Key> key = keyOf(event.keysym.sym)) {
        if (event.type == SDL_KEYDOWN) {
            engine_.input().press(*key);
        } else {
            engine_.input().release(*key);
        }
    }
}

void SdlInput::window(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED ||
        event.event == SDL_WINDOWEVENT_HIDDEN) {
        releaseAll();
    }
}

void SdlInput::pointerDown(int finger, Vec2 screen) {
    // Only a press that the pointer does not take is held; for any other finger, reported finds no
    // record and returns the position unchanged.
    if (!engine_.pointer().press(finger, screen)) {
        held_.push_back({finger, screen, {}, false});
    }
}

// Only fingers on the board are rebased after a resize; a control's hold uses the plain position.
void SdlInput::pointerMove(int finger, Vec2 screen) {
    engine_.pointer().moveTo(finger, reported(finger, screen));
}

void SdlInput::pointerUp(int finger, Vec2 screen) {
    // The release goes first, because reported needs the held record that the next line erases.
    engine_.pointer().release(finger, reported(finger, screen));
    std::erase_if(held_, [finger](const Held& h) { return h.finger == finger; });
}

// The first report after a resize is taken as the finger's new reference point.
Vec2 SdlInput::reported(int finger, Vec2 screen) {
    for (Held& h : held_) {
        if (h.finger == finger) {
            if (h.rebase) {
                // A finger last reported at (100, 200) that first reports (150, 260) after a
                // resize gets the offset (-50, -60) and still counts as at (100, 200). A later
                // report of (160, 260) then gives (110, 200). As lastReported includes the offset,
                // a second resize carries on from there too.
                h.offset = h.lastReported - screen;
                h.rebase = false;
            }
            h.lastReported = screen + h.offset;
            return h.lastReported;
        }
    }
    return screen;
}

Vec2 SdlInput::fromWindow(int x, int y) const {
    const float height = engine_.screenSize().y;
    // SDL counts y down from the top, the engine up from the bottom: with a scale of 2 and a
    // height of 1600, window y 100 becomes 1600 - 200 = 1400.
    return {static_cast<float>(x) * pixelScale_.x, height - static_cast<float>(y) * pixelScale_.y};
}

Vec2 SdlInput::fromTouch(float x, float y) const {
    const Vec2 screen = engine_.screenSize();
    // SDL gives touch positions as fractions of the window from 0 to 1, so the pixel scale plays
    // no part here.
    return {x * screen.x, (1 - y) * screen.y};
}

std::optional<Key> SdlInput::keyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        // SDL's letter codes are consecutive, so the distance from a is added to Key::A; this
        // needs the letters in Key to be consecutive and in order as well, and likewise the digits
        // below.
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    // The keypad's 0 comes after its 9 in SDL's codes, so it is not in this range and has a case
    // of its own below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
    }
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_KP_0:
            return Key::Num0;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

}  // namespace tam
