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

    // Keys that only tests and screenshot runs may use (they open forms or change what a level
    // shows without play): they read as never pressed unless the run switched them on.
    bool getTestKeyDown(Key key) const { return testKeys_ && getKeyDown(key); }
    bool getTestKeyUp(Key key) const { return testKeys_ && getKeyUp(key); }
    void setTestKeys(bool on) { testKeys_ = on; }
    bool testKeys() const { return testKeys_; }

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
    const KeyState& state(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    bool testKeys_ = false;
};

}  // namespace tam
