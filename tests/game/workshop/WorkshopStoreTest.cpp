/*
 * Saves and loads workshop boards through real files in a temporary folder and checks both what
 * comes back and whether the file may be written afterwards. An empty board alone does not tell
 * the cases apart: a missing or damaged file leaves mayWrite true, while something that cannot be
 * read as a file makes it false. Boards are compared by their saved text, and damage is recognised
 * by an error in the log.
 */
#include "game/workshop/WorkshopStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// Three pieces that differ in kind, turns and place, with both lever positions among them. The
// cells are off the diagonal where it counts: mixing up column and row would move the switch from
// (6, 4) to (4, 6).
WorkshopBoard LitBoard() {
    WorkshopBoard board;
    board.At(0, 0) = {PieceKind::Battery, 0, false};
    board.At(6, 4) = {PieceKind::Switch, 3, true};
    board.At(3, 2) = {PieceKind::Motor, 1, false};
    return board;
}

// Two boards count as the same when their texts match, so whatever ToText does not write plays no
// part.
bool SameBoard(const WorkshopBoard& a, const WorkshopBoard& b) {
    return WorkshopStore::ToText(a) == WorkshopStore::ToText(b);
}

TEST(WorkshopStore, KeepsEveryPieceItsTurnAndItsLeverAcrossASaveAndALoad) {
    tam::testing::TempFolder folder("tamborel-workshop");
    const std::string path = folder.file("workshop.json");
    // Stops the test if saving fails, since loading a missing file would give an empty board and a
    // misleading mismatch.
    ASSERT_TRUE(WorkshopStore::Save(LitBoard(), path));
    const WorkshopStore::Loaded loaded = WorkshopStore::Load(path);
    EXPECT_TRUE(loaded.mayWrite);
    EXPECT_TRUE(SameBoard(loaded.board, LitBoard()));
}

struct DamagedCase {
    std::string name;
    std::string text;
    // Pieces expected on the board after loading; 0 means it starts empty.
    int piecesKept;
};

class DamagedBoardFile : public ::testing::TestWithParam<DamagedCase> {};

// A damaged file never stops the workshop: the board starts empty, or without the cells that
// cannot be read, and a log line says so.
TEST_P(DamagedBoardFile, StartsEmptyOrWithoutTheDamagedCells) {
    tam::testing::TempFolder folder("tamborel-workshop");
    const std::string path = folder.file("workshop.json");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before Load reads it.
    std::ofstream(path) << GetParam().text;
    // Clears older lines, so the error found at the end comes from this load.
    Log::clearRecent();
    Log::setStderr(false);
    const WorkshopStore::Loaded loaded = WorkshopStore::Load(path);
    Log::setStderr(true);
    int pieces = 0;
    for (int row = 0; row < WorkshopBoard::kRows; ++row) {
        for (int column = 0; column < WorkshopBoard::kColumns; ++column) {
            pieces += loaded.board.At(column, row).piece ? 1 : 0;
        }
    }
    EXPECT_EQ(pieces, GetParam().piecesKept);
    EXPECT_TRUE(loaded.mayWrite);
    // Must hold before the next check, as back() on an empty list is undefined.
    ASSERT_FALSE(Log::recent().empty());
    EXPECT_EQ(Log::recent().back().level, LogLevel::Error);
}

// In the case with three cells the first has an unknown kind and the second lies in column 9, off
// the board. The third is kept despite its 7 turns, which leaves 1 piece. The other cases have no
// readable cell: the text breaks off, is a list, lacks the cells or gives a column as a string.
INSTANTIATE_TEST_SUITE_P(
    Workshop, DamagedBoardFile,
    ::testing::Values(DamagedCase{"NotJson", "{\"cells\": [", 0},
                      DamagedCase{"NotAnObject", "[1, 2]", 0},
                      DamagedCase{"NoCells", "{\"format\": 1}", 0},
                      DamagedCase{"UnknownPieceAndCellOffTheBoard",
                                  R"({"cells": [{"column": 1, "row": 1, "piece": "toaster"},
                                  {"column": 9, "row": 1, "piece": "bulb"},
                                  {"column": 2, "row": 2, "piece": "bulb", "turns": 7}]})",
                                  1},
                      DamagedCase{"WrongTypes",
                                  R"({"cells": [{"column": "1", "row": 1, "piece": "bulb"}]})", 0}),
    testing::CaseName());

// Something that is not a board file stands at its name (here a FIFO, which would also block a
// plain read): what it is stays untouched, as nothing is saved over it in this run.
TEST(WorkshopStore, AFileThatCannotBeReadNowIsNotWrittenOver) {
    tam::testing::TempFolder folder("tamborel-workshop");
    const std::string path = folder.file("workshop.json");
    // If the FIFO could not be made, the path would be a missing file, for which mayWrite is true.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Log::setStderr(false);
    const WorkshopStore::Loaded loaded = WorkshopStore::Load(path);
    Log::setStderr(true);
    EXPECT_TRUE(loaded.board.Empty());
    EXPECT_FALSE(loaded.mayWrite);
}

TEST(WorkshopStore, NoFileIsAnEmptyBoardThatMayBeSaved) {
    tam::testing::TempFolder folder("tamborel-workshop");
    const WorkshopStore::Loaded loaded = WorkshopStore::Load(folder.file("workshop.json"));
    EXPECT_TRUE(loaded.board.Empty());
    EXPECT_TRUE(loaded.mayWrite);
}

}  // namespace
}  // namespace tam
