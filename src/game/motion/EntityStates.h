#pragma once

namespace tam {

// The numbers of an entity's animation states.
struct EntityStates {
    static constexpr int WalkState = 0;
    static constexpr int FightState = 1;
    static constexpr int DistanceFightState = 2;
    static constexpr int JumpState = 4;
    static constexpr int TurnState = 5;
    static constexpr int DieState = 9;
    static constexpr int Idle1 = 10;
    static constexpr int Idle2 = 11;
    static constexpr int Idle3 = 12;
};

}  // namespace tam
