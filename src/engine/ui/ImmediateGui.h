#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace tam {

// How an immediate-mode label looks: a font size of 0 takes the GUI's own size for the screen.
struct GuiLabelStyle {
    int fontSize = 0;
    Color color;
};

// Immediate-mode drawing for OnGUI hooks: each call records what to draw this frame; a button
// answers true in the frame after a click landed inside it. Rectangles are pixels from the
// top-left corner of the screen.
class ImmediateGui {
  public:
    enum class Kind { Box, Label, Button, Fill };
    struct Command {
        Kind kind;
        Rect rect;
        std::string text;
        GuiLabelStyle style;
    };

    bool button(Rect rect, std::string_view text);
    // Text from the upper-left corner of the rectangle.
    void label(Rect rect, std::string_view text, GuiLabelStyle style = {});
    void box(Rect rect, std::string_view text);
    // A plain rectangle of one colour.
    void fill(Rect rect, Color color);

    // The commands of the last OnGUI pass, drawn on top of everything.
    const Command* commands() const { return commands_.data(); }
    std::size_t commandCount() const { return count_; }
    // A click from the backend or a script, in top-left pixels, seen by the next OnGUI pass.
    void click(Vec2 topLeftPixels);
    void beginPass();
    void endPass();

  private:
    void record(Kind kind, Rect rect, std::string_view text, GuiLabelStyle style = {});

    std::vector<Command> commands_;
    std::size_t count_ = 0;
    bool clickPending_ = false;
    bool clickThisPass_ = false;
    Vec2 clickAt_;
};

}  // namespace tam
