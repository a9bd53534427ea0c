/*
 * Turns the fan about z by an angle proportional to the frame time, so its pace does not depend on
 * the frame rate.
 */
#include "game/components/Motor.h"

#include "engine/core/Log.h"
#include "engine/session/Engine.h"

namespace tam {

void Motor::Start() {
    ElectronicPuzzle::Start();
    fan = object().findChild("fan");
    if (!fan) {
        Log::error("Motor " + object().path() + " has no child \"fan\"; nothing turns");
    }
}

void Motor::Update() {
    ElectronicPuzzle::Update();
    SceneObject* blades = fan.get();
    if (!blades || !CarriesCurrent() || Speed == 0) {
        return;
    }
    // Speed 0.5 in a frame of 0.02 seconds gives 0.5 × 1.5 × 360 × 0.02 = 5.4 degrees.
    const float step = Speed * TurnsPerSecond * 360.0f * Engine::current().time().deltaTime;
    Vec3& turn = blades->node().localRotation;
    // The remainder keeps its sign, so the angle stays between -360 and 360 and small steps are
    // not lost to rounding.
    turn.z = std::fmod(turn.z + step, 360.0f);
}

}  // namespace tam
