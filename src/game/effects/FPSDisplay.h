#pragma once

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace tam {

// The frame time and frame rate in the top-left corner, dark blue, sized for the screen. F3
// shows and hides it, for the whole session; it is drawn by the game's own GUI pass, so the window
// and screenshots show the same thing.
class FPSDisplay : public Behaviour {
  public:
    TAM_COMPONENT(FPSDisplay)

    // Smoothed frame time in seconds.
    float deltaTime = 0;
    // Whether the display is drawn; F3 switches it for every scene of the session.
    static bool Shown();
    static void SetShown(bool shown);
    // The text is written again this often, so that it stays readable.
    static constexpr double RefreshSeconds = 0.5;

    void Update() override;
    void OnGUI() override;
    const char* text() const { return text_.data(); }

  private:
    void writeText();

    std::array<char, 48> text_{};
    double lastWritten_ = -1;
};

}  // namespace tam
