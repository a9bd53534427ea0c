#pragma once

// A helper at the bottom of the game that reaches up to the level controller.
#include "game/circuit/GameManager.h"
#include "game/common/Factory.h"
