/*
 * Turns the board into JSON text and back, and moves that text to and from a file. Load reads the
 * file and hands it to FromText, which checks each entry by itself through CellFrom, so one bad
 * cell costs only that cell; Save writes what ToText makes. Problems travel as strings: FromText
 * can return a board and still report skipped cells, which Load then logs.
 */
#include "game/workshop/WorkshopStore.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/files/FileWriter.h"

namespace tam {
namespace {

using Json = nlohmann::json;

constexpr int kFormat = 1;

// A cell as the file has it; none when any of its fields is missing or out of range.
std::optional<std::pair<int, WorkshopCell>> CellFrom(const Json& entry) {
    // value() throws on anything but an object, so this check comes first.
    if (!entry.is_object()) {
        return std::nullopt;
    }
    // A missing column, row or piece becomes null and fails the type check below; turns and on may
    // be left out and then mean 0 and false.
    const Json column = entry.value("column", Json());
    const Json row = entry.value("row", Json());
    const Json piece = entry.value("piece", Json());
    const Json turns = entry.value("turns", Json(0));
    const Json on = entry.value("on", Json(false));
    if (!column.is_number_integer() || !row.is_number_integer() || !piece.is_string() ||
        !turns.is_number_integer() || !on.is_boolean()) {
        return std::nullopt;
    }
    const auto kind = PieceKindNamed(piece.get<std::string>());
    const int c = column.get<int>();
    const int r = row.get<int>();
    if (!kind || !WorkshopBoard::Inside(c, r)) {
        return std::nullopt;
    }
    // Turns outside 0 to 3 are wrapped: 6 becomes 2 and -1 becomes 3.
    const int quarterTurns = ((turns.get<int>() % 4) + 4) % 4;
    return std::pair{WorkshopBoard::CellIndex(c, r),
                     WorkshopCell{kind, quarterTurns, on.get<bool>()}};
}

}  // namespace

std::string WorkshopStore::ToText(const WorkshopBoard& board) {
    Json cells = Json::array();
    for (int row = 0; row < WorkshopBoard::kRows; ++row) {
        for (int column = 0; column < WorkshopBoard::kColumns; ++column) {
            const WorkshopCell& cell = board.At(column, row);
            if (cell.piece) {
                cells.push_back({{"column", column},
                                 {"row", row},
                                 {"piece", PieceKindName(*cell.piece)},
                                 {"turns", cell.quarterTurns},
                                 {"on", cell.on}});
            }
        }
    }
    return Json{{"format", kFormat}, {"cells", cells}}.dump(1) + "\n";
}

std::optional<WorkshopBoard> WorkshopStore::FromText(std::string_view text, std::string& problem) {
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const Json cells = document.value("cells", Json());
    if (!cells.is_array()) {
        problem = "no list of cells";
        return std::nullopt;
    }
    WorkshopBoard board;
    int skipped = 0;
    for (const Json& entry : cells) {
        if (const auto cell = CellFrom(entry)) {
            // Splits the index back into column and row: kColumns + 2 is column 2 of row 1. Of two
            // entries for one cell the later wins.
            board.At(cell->first % WorkshopBoard::kColumns, cell->first / WorkshopBoard::kColumns) =
                cell->second;
        } else {
            ++skipped;
        }
    }
    // The board is still returned; when no cell was skipped, problem stays as the caller passed
    // it.
    if (skipped > 0) {
        problem = std::to_string(skipped) + " damaged cell(s) skipped";
    }
    return board;
}

WorkshopStore::Loaded WorkshopStore::Load(const std::string& path) {
    std::error_code failed;
    if (!std::filesystem::exists(path, failed)) {
        return {};
    }
    std::string problem;
    const std::optional<std::string> text = FileReader::read(path, problem);
    // Unlike damage, a failed read says nothing about the content, so mayWrite goes false and the
    // unread board is kept.
    if (!text) {
        Log::error("the workshop's board " + path + " cannot be read now (" + problem +
                   "): the board starts empty and is not saved in this run");
        return {WorkshopBoard{}, false};
    }
    std::optional<WorkshopBoard> board = FromText(*text, problem);
    if (!board) {
        Log::error("the workshop's board " + path + " is damaged (" + problem +
                   "): the board starts empty");
        return {};
    }
    if (!problem.empty()) {
        Log::error("the workshop's board " + path + ": " + problem);
    }
    return {*board, true};
}

bool WorkshopStore::Save(const WorkshopBoard& board, const std::string& path) {
    // An empty string means the write succeeded.
    const std::string problem = FileWriter::writeAtomically(path, ToText(board));
    if (!problem.empty()) {
        Log::error("cannot keep the workshop's board in " + path + " (" + problem + ")");
        return false;
    }
    return true;
}

}  // namespace tam
