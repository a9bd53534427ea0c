#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/workshop/WorkshopBoard.h"

namespace tam {

// Keeps the workshop's board between visits and runs, in one file of the data folder written
// whole (a crash leaves the old board or the new one, never half of one).
class WorkshopStore {
  public:
    // What a start found in the file.
    struct Loaded {
        WorkshopBoard board;
        // False when the file is there but could not be read now (no permission, too many open
        // files): the board it holds is not written over in this run.
        bool mayWrite = true;
    };

    // The board in `path`. No file is an empty board; a damaged one is one log line and an
    // empty board (a damaged cell alone is skipped), and the next save replaces it.
    static Loaded Load(const std::string& path);
    // Writes the board; false, after a log line, when it cannot.
    static bool Save(const WorkshopBoard& board, const std::string& path);

    static std::string ToText(const WorkshopBoard& board);
    // The board a text describes; none, with `problem` set, when the text is not a board.
    static std::optional<WorkshopBoard> FromText(std::string_view text, std::string& problem);
};

}  // namespace tam
