#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/input/Key.h"

namespace tam {

// Key state per frame: went down this frame, went up this frame, held.
class Input {
  public:
    bool getKeyDown(Key key) const { return state(key).down; }
    bool getKeyUp(Key key) const { return state(key).up; }
    bool getKey(Key key) const { return state(key).held; }

    // Backends and scripts report changes; they show in the next frame.
    void press(Key key);
    void release(Key key);
    // Called at the start of a frame: the queued changes become this frame's state.
    void beginFrame();

    // "Escape", "F", "1", "Q", "F11" … as written in scripts.
    static std::optional<Key> parse(std::string_view name);

  private:
    struct KeyState {
        bool down = false;
        bool up = false;
        bool held = false;
        bool pressQueued = false;
        bool releaseQueued = false;
    };
    const KeyState& state(Key key) const { return keys_[static_cast<int>(key)]; }
    std::array<KeyState, static_cast<int>(Key::Count)> keys_{};
};

}  // namespace tam
