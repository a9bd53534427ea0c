/*
 * Answers what each kind of piece is to the circuit, how a turn moves its terminals and what it is
 * called in saved text. Kinds and names are tied by position, so kind to name is an index and name
 * to kind a search of the same table.
 */
#include "game/workshop/WorkshopPiece.h"

namespace tam {
namespace {

// In the order of PieceKind, whose value is the index; the assertion below checks the count, not
// the order.
constexpr std::string_view kNames[] = {"wire", "wire_corner", "wire_t", "battery",  "bulb",
                                       "led",  "buzzer",      "switch", "resistor", "motor"};
static_assert(std::size(kNames) == kAllPieceKinds.size());

}  // namespace

PieceTerminals TerminalsOf(PieceKind kind) {
    switch (kind) {
        case PieceKind::Wire:
            return {PartRole::Conductor, {Side::West, Side::East}};
        case PieceKind::WireCorner:
            return {PartRole::Conductor, {Side::West, Side::South}};
        case PieceKind::WireT:
            return {PartRole::Conductor, {Side::West, Side::East, Side::South}};
        case PieceKind::Battery:
            return {PartRole::Source, {Side::East, Side::West}};
        case PieceKind::Led:
            return {PartRole::Diode, {Side::West, Side::East}};
        case PieceKind::Switch:
            return {PartRole::Switch, {Side::West, Side::East}};
        case PieceKind::Bulb:
        case PieceKind::Buzzer:
        case PieceKind::Resistor:
        case PieceKind::Motor:
            return {PartRole::Load, {Side::West, Side::East}};
    }
    // Reached only by a value outside the enum: a conductor without terminals.
    return {};
}

Side Turned(Side side, int quarterTurns) {
    // Adding 4 brings a negative remainder into 0 to 3: -1 becomes 3, which takes West (2) to 5 %
    // 4 = 1, North.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    return static_cast<Side>((static_cast<int>(side) + turns) % 4);
}

std::string_view PieceKindName(PieceKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

std::optional<PieceKind> PieceKindNamed(std::string_view name) {
    for (PieceKind kind : kAllPieceKinds) {
        if (PieceKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace tam
