/*
 * Records the draw commands of one GUI pass and tests a waiting click against each button as it is
 * recorded. click() parks the click, beginPass() arms it and empties the list, and endPass() drops
 * it if no button took it.
 */
#include "engine/ui/ImmediateGui.h"

namespace tam {

void ImmediateGui::record(Kind kind, Rect rect, std::string_view text, GuiLabelStyle style) {
    // Slots past count_ are left over from longer passes; the vector grows only when none is left.
    if (count_ == commands_.size()) {
        commands_.push_back({});
    }
    Command& c = commands_[count_++];
    c.kind = kind;
    c.rect = rect;
    c.style = style;
    c.text.assign(text);  // reuses the slot's storage frame after frame
}

bool ImmediateGui::button(Rect rect, std::string_view text) {
    record(Kind::Button, rect, text);
    // Where buttons overlap, the one recorded first gets the click.
    if (clickThisPass_ && rect.contains(clickAt_)) {
        clickThisPass_ = false;  // one click presses one button
        return true;
    }
    return false;
}

void ImmediateGui::label(Rect rect, std::string_view text, GuiLabelStyle style) {
    record(Kind::Label, rect, text, style);
}
void ImmediateGui::box(Rect rect, std::string_view text) {
    record(Kind::Box, rect, text);
}

void ImmediateGui::fill(Rect rect, Color color) {
    record(Kind::Fill, rect, {}, {0, color});
}

void ImmediateGui::click(Vec2 topLeftPixels) {
    clickPending_ = true;
    clickAt_ = topLeftPixels;
}

void ImmediateGui::beginPass() {
    count_ = 0;
    clickThisPass_ = clickPending_;
    clickPending_ = false;
}

void ImmediateGui::endPass() {
    clickThisPass_ = false;
}

}  // namespace tam
