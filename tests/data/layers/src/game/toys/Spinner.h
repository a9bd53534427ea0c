#pragma once

// A folder that found no place in the game's order.
#include "game/common/Factory.h"
