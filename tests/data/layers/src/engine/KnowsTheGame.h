#include "game/circuit/GameManager.h"
