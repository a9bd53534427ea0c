#pragma once

namespace tam {

class Highlight;
class Puzzle;

// What the slot manager's snap and dragging events tell: the piece, and the slot it snapped
// into (none while dragging).
struct DragDropInfo {
    Puzzle* puzzle = nullptr;
    Highlight* highlight = nullptr;
};

}  // namespace tam
