/*
 * Measures a smoothed frame time, writes it out as text at intervals and draws that text while the
 * session's switch is on. Update measures even while the display is hidden, so the figure has
 * already settled when F3 brings it up.
 */
#include "game/effects/FPSDisplay.h"

#include <cstdio>

#include "engine/session/Engine.h"

namespace tam {
namespace {

struct FPSSwitch {
    bool shown = false;
};

}  // namespace

bool FPSDisplay::Shown() {
    return Engine::current().service<FPSSwitch>().shown;
}

void FPSDisplay::SetShown(bool shown) {
    Engine::current().service<FPSSwitch>().shown = shown;
}

// The frame's real length: game time stands still while the game is paused, the frames do not.
void FPSDisplay::Update() {
    Engine& engine = Engine::current();
    if (engine.input().getKeyDown(Key::F3)) {
        SetShown(!Shown());
    }
    // Moves a tenth of the way to the newest frame: from 0.020 s, one frame of 0.030 s gives 0.021
    // s.
    deltaTime += (engine.time().unscaledDeltaTime - deltaTime) * 0.1f;
    const double now = engine.time().unscaledTime;
    // The negative start value makes the first Update write at once.
    if (lastWritten_ < 0 || now - lastWritten_ >= RefreshSeconds) {
        writeText();
        lastWritten_ = now;
    }
}

void FPSDisplay::writeText() {
    const float fps = deltaTime > 0 ? 1 / deltaTime : 0;
    std::snprintf(text_.data(), text_.size(), "%.1f ms (%.0f fps)", deltaTime * 1000.0, fps);
}

void FPSDisplay::OnGUI() {
    if (!Shown()) {
        return;
    }
    Engine& engine = Engine::current();
    const int width = static_cast<int>(engine.screenSize().x);
    const int h = (2 * static_cast<int>(engine.screenSize().y)) / 100;
    engine.gui().label({0, 0, static_cast<float>(width), static_cast<float>(h)}, text_.data(),
                       {h, {0, 0, 0.5f, 1}});
}

}  // namespace tam
