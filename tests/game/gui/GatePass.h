#pragma once

#include "game/gui/FlowScene.h"
#include "game/gui/GrownUpGate.h"

namespace tam::testing {

// Passes the open grown-up gate as a grown-up at a keyboard would: Space held for the hold,
// then the right answer.
inline void passGate(FlowScene& game) {
    game.engine.input().press(Key::Space);
    game.seconds(GrownUpGate::HoldSeconds + 0.1);
    game.engine.input().release(Key::Space);
    game.frame();
    GrownUpGate& gate = *GrownUpGate::Instance;
    for (int i = 0; i < GrownUpGate::Answers; ++i) {
        if (gate.answerValue(i) == gate.rightAnswer()) {
            gate.Choose(i);
            break;
        }
    }
    game.frame();
}

}  // namespace tam::testing
