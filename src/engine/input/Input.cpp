/*
 * Turns key reports that arrive between frames into a state that stays fixed for a whole frame:
 * press and release only set flags, and beginFrame spends them.
 */
#include "engine/input/Input.h"

#include <string>

namespace tam {

void Input::press(Key key) {
    keys_[static_cast<std::size_t>(key)].pressQueued = true;
}
void Input::release(Key key) {
    keys_[static_cast<std::size_t>(key)].releaseQueued = true;
}

void Input::beginFrame() {
    for (auto& k : keys_) {
        // A press of a key already held is no new press. A press and a release queued together on
        // a free key give down and up in the same frame and leave it not held, so a quick tap is
        // not lost.
        k.down = k.pressQueued && !k.held;
        k.up = k.releaseQueued && (k.held || k.down);
        if (k.down) {
            k.held = true;
        }
        if (k.up) {
            k.held = false;
        }
        k.pressQueued = false;
        k.releaseQueued = false;
    }
}

std::optional<Key> Input::parse(std::string_view name) {
    if (name == "Escape" || name == "Back") {
        return Key::Back;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Relies on Key listing A to Z in a row: "C" is 2 past A.
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    }
    static constexpr std::pair<std::string_view, Key> named[] = {
        {"Space", Key::Space}, {"Enter", Key::Enter}, {"Tab", Key::Tab}, {"Shift", Key::Shift},
        {"Left", Key::Left},   {"Right", Key::Right}, {"Up", Key::Up},   {"Down", Key::Down},
        {"F3", Key::F3},       {"F11", Key::F11}};
    for (const auto& [text, key] : named) {
        if (name == text) {
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace tam
