#pragma once

#include <span>
#include <string_view>

namespace tam {

// The scene-object names that make up one loop, matched whole and case-sensitively.
using LoopNames = std::span<const std::string_view>;

// Two components of which only one may sit in a slot: snapping one pushes the other aside.
struct Alternatives {
    std::string_view first{};
    std::string_view second{};
    // A reversed battery drives no current through this one (an LED); empty for none.
    std::string_view blockedWhenReversed{};
    // The bulbs burn at one power while `preferred` sits in its slot, at the other otherwise.
    std::string_view preferred{};
    float powerWithPreferred = 1;
    float powerOtherwise = 1;

    bool any() const { return !first.empty(); }
};

// Two `piece`s in both bridge slots of a complete `bridgeLoop` bypass the bulbs of
// `shortedLoop`, which then stays open; while they do, the heart beats.
struct ShortCircuit {
    int shortedLoop = 0;
    int bridgeLoop = 0;
    std::string_view bridgeSlots[2]{};
    std::string_view piece{};
    bool heartbeat = false;

    bool any() const { return !piece.empty(); }
};

// How the controller sets the bulbs' glow every frame.
enum class Lamps {
    LoopPower,  // the power of the level's single loop
    Slider,     // the level's slider, also while the loop is open
    LitAtFull,  // full where the bulb carries current, none elsewhere
    AnyLoop,    // every bulb lights and the buzzer sounds as soon as any loop is closed
    Untouched,  // the lamps keep the size the scene gave them
};

// Which voltage formula the level writes beside the board.
enum class Formula {
    Fixed,              // `text`
    PreferredOrNot,     // `text` while the preferred alternative is plugged in, else `otherwise`
    BulbChain,          // "V = V<label> = V<label>…" over the lit bulbs
    ResistorsAndBulbs,  // the lit `resistor` pieces' labels, then the lit bulbs'
    FixedOnceClosed,    // `text` while a loop was closed in the latest frame, else empty
};

// What differs from one level to the next, in one place. The controller and the loop tables
// take the description of their level when it starts and ask it instead of the level number.
struct LevelRules {
    // One loop of every component, closed when all are plugged in (the alternatives aside); its
    // loop-voltage labels follow it.
    bool oneLoop = true;
    // Loop k holds whatever sits in the slots named by slotLoops[k]...
    std::span<const LoopNames> slotLoops{};
    // ...or the components named by componentLoops[k]...
    std::span<const LoopNames> componentLoops{};
    // ...and loop 0 lists every component of the level (besides its slots, in level 5).
    bool everyComponentIsLoop0 = true;

    Alternatives alternatives{};
    // Pieces named `slotAliasFrom` + "_c…" pair with the slots named `slotAliasTo` + "…".
    std::string_view slotAliasFrom{};
    std::string_view slotAliasTo{};
    ShortCircuit shortCircuit{};

    Lamps lamps = Lamps::LoopPower;
    // The power of the single loop while closed, where no alternative decides it.
    float loopPower = 1;
    // Lamps::AnyLoop: the component that sounds with any closed loop.
    std::string_view anyLoopBuzzer{};
    // The level's own voltage arrow and label, shown while any loop is closed; empty for none.
    std::string_view extraVoltageArrow{};
    std::string_view extraVoltageLabel{};

    Formula formula = Formula::Fixed;
    std::string_view text = "V = V1";
    std::string_view otherwise{};
    // Formula::ResistorsAndBulbs: the pieces whose labels come before the bulbs'.
    std::string_view resistor{};

    // Whether starting the level may show an interstitial (not in the very first level).
    bool interstitialAtStart = true;
    // Whether the board's switch control (OnSwitchClicked) toggles the level's one switch.
    bool switchClickToggles = false;

    // How many loops the level has, and so how many current-flow overlays its scene needs.
    int LoopCount() const {
        if (!slotLoops.empty()) {
            return static_cast<int>(slotLoops.size());
        }
        return componentLoops.empty() ? 1 : static_cast<int>(componentLoops.size());
    }

    // The rules of level `level`; a number below 1 reads as level 1, one above 9 as level 9.
    static const LevelRules& For(int level);
};

}  // namespace tam
