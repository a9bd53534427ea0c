#include "game/circuit/LevelRules.h"

#include <algorithm>
#include <iterator>

namespace tam {
namespace {

// Level 5: three branches, each loop by the names of its slots.
constexpr std::string_view kLevel5Loop0[] = {"battery_c", "502_c", "504_c", "bulb_c1"};
constexpr std::string_view kLevel5Loop1[] = {"battery_c", "502_c",  "504_c",
                                             "bulb_c2",   "503_c1", "505_c1"};
constexpr std::string_view kLevel5Loop2[] = {"battery_c", "502_c", "504_c", "503_c1",
                                             "505_c1",    "503_c", "505_c", "bulb_c"};
constexpr LoopNames kLevel5Loops[] = {kLevel5Loop0, kLevel5Loop1, kLevel5Loop2};

// Level 7: the bulbs' loop and the resistors' loop, by the names of their slots.
constexpr std::string_view kLevel7Loop0[] = {"battery_c", "7-6_c", "7-1_c", "bulb_horiz_down_c",
                                             "bulb_horiz_up_c"};
constexpr std::string_view kLevel7Loop1[] = {"battery_c", "7-6_c", "7-1_c", "resist_c1",
                                             "resist_c2"};
constexpr LoopNames kLevel7Loops[] = {kLevel7Loop0, kLevel7Loop1};

// Level 8: four loops through two switches, by the names of their components.
constexpr std::string_view kLevel8Loop0[] = {"battery", "buzzer", "switch1", "8-7", "8-4", "8-1"};
constexpr std::string_view kLevel8Loop1[] = {"battery", "bulb_horiz", "switch1",
                                             "8-7",     "8-4",        "8-1"};
constexpr std::string_view kLevel8Loop2[] = {"battery", "bulb_horiz", "switch2",
                                             "8-7",     "8-4",        "8-1"};
constexpr std::string_view kLevel8Loop3[] = {"battery", "buzzer", "switch2", "8-7", "8-4", "8-1"};
constexpr LoopNames kLevel8Loops[] = {kLevel8Loop0, kLevel8Loop1, kLevel8Loop2, kLevel8Loop3};

constexpr LevelRules kLevels[] = {
    // Level 1 — the first circuit: a battery, a bulb and wires.
    {.interstitialAtStart = false},

    // Level 2 — the dimmer: the bulb follows the slider's knob.
    {.lamps = Lamps::Slider, .text = "V = V1+V2"},

    // Level 3 — two bulbs in a row share the voltage and burn at half power.
    {.loopPower = 0.5f, .text = "V = V1+V2"},

    // Level 4 — a switch, and a wire or a resistor for the same place.
    {.alternatives = {.first = "resistor",
                      .second = "wire",
                      .preferred = "wire",
                      .powerWithPreferred = 1.0f,
                      .powerOtherwise = 0.5f},
     .formula = Formula::PreferredOrNot,
     .text = "V = V1",
     .otherwise = "V = V1 + V2",
     .switchClickToggles = true},

    // Level 5 — three branches, each closed when its slots are full.
    {.oneLoop = false,
     .slotLoops = kLevel5Loops,
     .lamps = Lamps::LitAtFull,
     .formula = Formula::BulbChain},

    // Level 6 — a resistor or an LED; the LED blocks a reversed battery.
    {.alternatives = {.first = "resistor",
                      .second = "led",
                      .blockedWhenReversed = "led",
                      .preferred = "resistor",
                      .powerWithPreferred = 0.25f,
                      .powerOtherwise = 1.0f / 3.0f},
     .text = "V = V1+V2+V3+V4"},

    // Level 7 — the short circuit: wires fit the resistor slots, two of them bypass the bulbs
    // and make the heart beat.
    {.oneLoop = false,
     .slotLoops = kLevel7Loops,
     .everyComponentIsLoop0 = false,
     .slotAliasFrom = "wire_c",
     .slotAliasTo = "resist_c",
     .shortCircuit = {.shortedLoop = 0,
                      .bridgeLoop = 1,
                      .bridgeSlots = {"resist_c1", "resist_c2"},
                      .piece = "wire",
                      .heartbeat = true},
     .lamps = Lamps::LitAtFull,
     .formula = Formula::ResistorsAndBulbs,
     .resistor = "resist"},

    // Level 8 — two switches: any closed loop lights the bulb, sounds the buzzer and shows the
    // level's own voltage arrow.
    {.oneLoop = false,
     .componentLoops = kLevel8Loops,
     .everyComponentIsLoop0 = false,
     .lamps = Lamps::AnyLoop,
     .anyLoopBuzzer = "buzzer",
     .extraVoltageArrow = "voltage_arrow_level",
     .extraVoltageLabel = "voltage_desc1",
     .formula = Formula::FixedOnceClosed},

    // Level 9 — the big circuit: one loop of every component, evaluated as the multi-loop
    // levels are; the lamps keep their size.
    {.oneLoop = false, .lamps = Lamps::Untouched},
};

}  // namespace

const LevelRules& LevelRules::For(int level) {
    const int last = static_cast<int>(std::size(kLevels));
    return kLevels[std::clamp(level, 1, last) - 1];
}

}  // namespace tam
