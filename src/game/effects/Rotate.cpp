#include "game/effects/Rotate.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void Rotate::Start() {
    angle = node().rotation();
}

void Rotate::Update() {
    // Kept within a turn, so that the angle stays exact however long the game runs.
    angle.y = std::fmod(angle.y + Engine::current().time().deltaTime * DegreesPerSecond, 360.0f);
    node().setRotation(angle);
}

}  // namespace tam
