#pragma once

// Checks on the dumps of a level played through the built game, shared by the level tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <set>
#include <string>

#include "play/GameState.h"

namespace tam::testing {

// The current-flow overlay of loop `index`.
inline std::string overlayPath(int index) {
    return "/4 - Infrastructure/current_flow/current_loop" + std::to_string(index);
}
inline const std::string kOverlay = overlayPath(0);
inline const std::string kFormula = "/4 - Infrastructure/level_cien/loop_volt_desc0";
inline const std::string kGameManager = "/4 - Infrastructure/GameManager";

inline std::string pathOf(const GameState::Json& object) {
    return object["path"];
}

// The component type that carries a piece's circuit state.
inline std::string circuitType(const GameState::Json& piece) {
    for (const char* type : {"Battery", "Bulb", "LED", "Buzzer", "Switch", "ElectronicPuzzle"}) {
        if (GameState::componentOf(piece, type).is_object()) {
            return type;
        }
    }
    return {};
}
inline const GameState::Json& circuitField(const GameState::Json& piece, const std::string& name) {
    return GameState::fieldOf(piece, circuitType(piece), name);
}
inline const GameState::Json& circuitField(const GameState& state, const std::string& path,
                                           const std::string& name) {
    return circuitField(state.object(path), name);
}

// Every piece but those left out sits in a slot of its own, and the slot names it back; the
// pieces left out (by path) sit in none.
inline void expectEverySnapped(const GameState& state, const std::set<std::string>& leftOut = {}) {
    std::set<std::string> slots;
    for (const GameState::Json* piece : state.children("/pieces")) {
        const GameState::Json& slot = circuitField(*piece, "SnappedTo");
        if (leftOut.contains(pathOf(*piece))) {
            EXPECT_TRUE(slot.is_null()) << pathOf(*piece) << " sits in " << slot;
            continue;
        }
        ASSERT_TRUE(slot.is_string()) << pathOf(*piece) << " is not in a slot";
        EXPECT_TRUE(slots.insert(slot.get<std::string>()).second) << slot << " holds two pieces";
        EXPECT_EQ(state.field(slot.get<std::string>(), "Highlight", "SnappedPuzzle"),
                  pathOf(*piece));
    }
}

// Closed: every piece knows it, the overlay and every electron show, and so does the formula.
inline void expectCurrent(const GameState& state, bool closed, const std::string& leftOut = {}) {
    for (const GameState::Json* piece : state.children("/pieces")) {
        if (pathOf(*piece) != leftOut) {
            EXPECT_EQ(circuitField(*piece, "LoopIsClosed"), closed) << pathOf(*piece);
        }
    }
    EXPECT_EQ(state.active(kOverlay), closed);
    for (const GameState::Json* electron : state.children(kOverlay)) {
        EXPECT_EQ(GameState::activeOf(*electron), closed) << pathOf(*electron);
    }
    EXPECT_EQ(state.active(kFormula), closed) << "the formula shows with the current";
}

// The glow of a piece lying below "/pieces". Pieces of one kind share a path, so the k-th piece
// with that path owns the k-th glow below it.
inline const GameState::Json& glowOf(const GameState& state, const GameState::Json& piece) {
    std::size_t k = 0;
    for (const GameState::Json* other : state.children("/pieces")) {
        if (other == &piece) {
            break;
        }
        if (pathOf(*other) == pathOf(piece)) {
            ++k;
        }
    }
    for (const GameState::Json* part : state.children(pathOf(piece))) {
        if ((*part)["name"] == "lamp" && k-- == 0) {
            return *part;
        }
    }
    static const GameState::Json none;
    return none;
}

// The glow of a bulb or LED: hidden at power 0, otherwise shown at the size the power gives.
inline void expectLamp(const GameState& state, const GameState::Json& piece, float power) {
    const GameState::Json& glow = glowOf(state, piece);
    ASSERT_TRUE(glow.is_object()) << pathOf(piece) << " has no glow";
    EXPECT_EQ(GameState::alpha(glow), power == 0 ? 0 : 1) << pathOf(piece);
    if (power != 0) {
        EXPECT_NEAR(GameState::coordinate(glow, "scale", 0), 0.5f + 0.5f * power, 1e-4)
            << pathOf(piece);
    }
}

// Every glow of a bulb or LED but the one left out burns at `power`.
inline void expectLamps(const GameState& state, float power, const std::string& leftOut = {}) {
    int bulbs = 0;
    for (const GameState::Json* piece : state.children("/pieces")) {
        const std::string type = circuitType(*piece);
        if ((type != "Bulb" && type != "LED") || pathOf(*piece) == leftOut) {
            continue;
        }
        ++bulbs;
        expectLamp(state, *piece, power);
    }
    EXPECT_GT(bulbs, 0);
}

// A resting piece's collider in the world; pieces lie turned by quarter turns only.
struct Box {
    float left, right, bottom, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};
inline Box colliderOf(const GameState::Json& piece) {
    const GameState::Json& size = GameState::fieldOf(piece, "BoxCollider2D", "size");
    const float scale = GameState::coordinate(piece, "scale", 0);
    const bool across = std::lround(GameState::coordinate(piece, "rotation", 2) / 90) % 2 != 0;
    const float w = size[across ? 1 : 0].get<float>() * scale;
    const float h = size[across ? 0 : 1].get<float>() * scale;
    const float x = GameState::coordinate(piece, "position", 0);
    const float y = GameState::coordinate(piece, "position", 1);
    return {x - w / 2, x + w / 2, y - h / 2, y + h / 2};
}

// The camera shows x from -6.667 to 6.667 and y from -5 to 5 at 1024x768.
inline bool wholeInView(const Box& box) {
    constexpr float right = 1024.0f / 768.0f * 5, top = 5, slack = 1e-4f;
    return box.left >= -right - slack && box.right <= right + slack && box.bottom >= -top - slack &&
           box.top <= top + slack;
}

inline void expectNoErrors(const GameState& state) {
    for (const std::string& line : state.errors()) {
        ADD_FAILURE() << "error line: " << line;
    }
}

}  // namespace tam::testing
