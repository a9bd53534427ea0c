/*
 * Describes the circuit components to the registry: each entry names a type, its base and the
 * members that can be reached by a string. State that the running level computes is mostly exposed
 * through read-only lambdas, while settings are bound as fields. The three helpers only divide the
 * list, and a base registered here comes before the types derived from it.
 */
#include "game/components/ElectronicComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/components/Battery.h"
#include "game/components/Bulb.h"
#include "game/components/Buzzer.h"
#include "game/components/ElectronicPuzzle.h"
#include "game/components/LED.h"
#include "game/components/Motor.h"
#include "game/components/RotateButton.h"
#include "game/components/Slider.h"
#include "game/components/Switch.h"

namespace tam {
namespace {

// The base of every piece of the circuit, and the switch.
void registerBaseAndSwitch(ComponentRegistry& registry) {
    // The level controller rewrites LoopIsClosed every frame, so a value set from outside would
    // not last. PluggedIn is a virtual call: read on a Switch, it also depends on whether the
    // switch is on.
    registry.add<ElectronicPuzzle>()
        .base<Puzzle>()
        .field("spriteOn", &ElectronicPuzzle::spriteOn)
        .readOnly("LoopIsClosed", [](const ElectronicPuzzle& c) { return c.LoopIsClosed; })
        .readOnly("PluggedIn", [](const ElectronicPuzzle& c) { return c.PluggedIn(); })
        .op("OnBatteryRotated", &ElectronicPuzzle::OnBatteryRotated);
    // Setting On as a field changes the flag alone; the SwitchState operation also swings the
    // lever and raises StateChanged.
    registry.add<Switch>()
        .base<ElectronicPuzzle>()
        .field("On", &Switch::On)
        .op("SwitchState", &Switch::SwitchState);
}

// The components that show the current, and the battery with its rotate button.
void registerLightsAndBattery(ComponentRegistry& registry) {
    // The x scale stands for y as well, because SetLampPower gives both the same size. A bulb
    // without a lamp reads 0.
    registry.add<Bulb>()
        .base<ElectronicPuzzle>()
        .readOnly("lampScale",
                  [](const Bulb& b) { return b.lamp ? b.lamp->node().localScale.x : 0.0f; })
        .op("SetLampPower", &Bulb::SetLampPower);
    registry.add<LED>().base<Bulb>();
    registry.add<Buzzer>().base<ElectronicPuzzle>();
    registry.add<Battery>().base<ElectronicPuzzle>();
    registry.add<RotateButton>()
        .base<Behaviour>()
        .field("destObj", &RotateButton::destObj)
        .field("destImage", &RotateButton::destImage)
        .readOnly("useDest", [](const RotateButton& r) { return r.useDest; });
}

// The slider, and the workshop's motor.
void registerPowered(ComponentRegistry& registry) {
    // Power is worked out at each read, so it follows the current offset and maxMove.
    registry.add<Slider>()
        .base<Behaviour>()
        .field("LeftBorder", &Slider::LeftBorder)
        .field("RightBorder", &Slider::RightBorder)
        .readOnly("maxMove", [](const Slider& s) { return s.maxMove; })
        .readOnly("offset", [](const Slider& s) { return s.offset; })
        .readOnly("Power", [](const Slider& s) { return s.Power(); });
    registry.add<Motor>().base<ElectronicPuzzle>().readOnly("Speed",
                                                            [](const Motor& m) { return m.Speed; });
}

}  // namespace

void ElectronicComponents::registerAll(ComponentRegistry& registry) {
    registerBaseAndSwitch(registry);
    registerLightsAndBattery(registry);
    registerPowered(registry);
}

}  // namespace tam
