/*
 * Feeds presses and releases to an Input and checks what it reports about a key once beginFrame
 * has run. One Input lives through the whole table, so every row starts from the state the
 * previous row left. A second table checks how script names turn into keys.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace tam::test {
namespace {

struct KeyState {
    bool down;
    bool up;
    bool held;
    friend bool operator==(const KeyState&, const KeyState&) = default;
};

KeyState stateOf(const Input& input, Key key) {
    return {input.getKeyDown(key), input.getKeyUp(key), input.getKey(key)};
}

// The row order matters: "repeat while held" expects no new down only because F is still held from
// two rows before.
TEST(InputKeys, WentDownAndWentUpLastExactlyOneFrame) {
    Input input;
    const struct {
        const char* what;
        bool press;
        bool release;
        KeyState expected;
    } frames[] = {
        {"nothing yet", false, false, {false, false, false}},
        {"pressed", true, false, {true, false, true}},
        {"held", false, false, {false, false, true}},
        {"repeat while held", true, false, {false, false, true}},
        {"released", false, true, {false, true, false}},
        {"after release", false, false, {false, false, false}},
        {"stray release", false, true, {false, false, false}},
        {"pressed and released in one frame", true, true, {true, true, false}},
        {"after the short press", false, false, {false, false, false}},
    };
    for (const auto& f : frames) {
        if (f.press) {
            input.press(Key::F);
        }
        if (f.release) {
            input.release(Key::F);
        }
        // The events come before beginFrame, which makes them visible to the getters. A press and
        // release in the same gap therefore show as down and up together, with held already false.
        input.beginFrame();
        EXPECT_EQ(stateOf(input, Key::F), f.expected) << f.what;
        // G is never touched, so an event for F must not leak into it.
        EXPECT_EQ(stateOf(input, Key::G), (KeyState{false, false, false})) << f.what;
    }
}

TEST(InputKeys, ScriptNamesOfKeys) {
    const struct {
        const char* name;
        std::optional<Key> key;
    } cases[] = {
        {"Escape", Key::Back}, {"Back", Key::Back},   {"F", Key::F},        {"q", Key::Q},
        {"1", Key::Num1},      {"0", Key::Num0},      {"F11", Key::F11},    {"Space", Key::Space},
        {"Tab", Key::Tab},     {"", std::nullopt},    {"FF", std::nullopt}, {"esc", std::nullopt},
        {"!", std::nullopt},   {"Shift", Key::Shift},
    };
    // Two names may give one key, as Escape and Back do, while the wrong case, as in "esc", gives
    // nullopt.
    for (const auto& c : cases) {
        EXPECT_EQ(Input::parse(c.name), c.key) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace tam::test
