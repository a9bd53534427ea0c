#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace tam {

// The round button of the game's art with an icon on it, built in code for the overlays that
// are not scene files (the log viewer, the stars screen): a child `name` of `parent` at `at`,
// `size` across, holding the Button a press goes to.
SceneObject& addRoundButton(SceneObject& parent, const char* name, const char* icon, Vec2 size,
                            Vec3 at);

}  // namespace tam
