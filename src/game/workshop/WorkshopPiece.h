#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/workshop/CircuitGraph.h"

namespace tam {

// The sides of a cell of the workshop's board, counter-clockwise from the right as the board is
// seen; a quarter turn of a piece moves each of its terminals one side on.
enum class Side : std::uint8_t { East, North, West, South };

// Every kind of piece the workshop's tray offers.
enum class PieceKind : std::uint8_t {
    Wire,        // straight, west to east
    WireCorner,  // west to south
    WireT,       // west, east and south
    Battery,     // + on the east, - on the west
    Bulb,
    Led,  // lets current through from west to east only
    Buzzer,
    Switch,
    Resistor,
    Motor,  // a fan that turns while current flows, its way by the current's
};

inline constexpr std::array kAllPieceKinds = {
    PieceKind::Wire,     PieceKind::WireCorner, PieceKind::WireT,  PieceKind::Battery,
    PieceKind::Bulb,     PieceKind::Led,        PieceKind::Buzzer, PieceKind::Switch,
    PieceKind::Resistor, PieceKind::Motor};

// What a kind of piece is to the circuit: its role and the sides its terminals face before it is
// turned (terminal 0 first: a battery's +, an LED's way in).
struct PieceTerminals {
    PartRole role = PartRole::Conductor;
    std::array<std::optional<Side>, 3> sides{};
};

PieceTerminals TerminalsOf(PieceKind kind);
// The side that `side` faces after `quarterTurns` counter-clockwise quarter turns.
Side Turned(Side side, int quarterTurns);
// The kind's name in the board file and the dump ("wire", "battery", ...), and back.
std::string_view PieceKindName(PieceKind kind);
std::optional<PieceKind> PieceKindNamed(std::string_view name);

}  // namespace tam
