#pragma once

#include <string_view>

namespace tam {

// The names of the sounds that answer the player's own actions (tools/make-sounds makes them,
// docs/art.md lists them). AudioService::PlayAction plays them.
struct ActionSounds {
    // A finger goes down on a button, a toggle, the rotate button or a switch's lever.
    static constexpr std::string_view Click = "click";
    // A piece lands in a slot.
    static constexpr std::string_view Snap = "snap";
    // A piece is let go where no slot takes it, and glides home.
    static constexpr std::string_view Miss = "miss";
    // A bulb or an LED lights.
    static constexpr std::string_view LampOn = "lamp_on";
    // Every loop of the level is closed for the first time.
    static constexpr std::string_view LevelChime = "level_chime";
    // The level-finished or the game-finished form opens.
    static constexpr std::string_view Cheer = "cheer";
};

}  // namespace tam
