#pragma once

#include "engine/core/TimeTracker.h"

namespace tam {

class EntityBase;

// Turns its entity round every CycleDuration seconds, at the first moment after that when the
// entity may turn (for a walker: when it stands idle). Its owner steps it once per frame.
class LeftRight {
  public:
    explicit LeftRight(EntityBase& owner) : entity(owner) {}

    EntityBase& entity;
    bool timeBased = true;
    TimeTracker tracker;
    float CycleDuration = 2.5f;

    void Step();
};

}  // namespace tam
