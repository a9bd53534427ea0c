// What the controller's frame hands the pieces of a level: which pieces carry current when a
// level has several loops, the advanced-information flag, the reversals of the rotate button,
// and a steady frame that allocates nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/circuit/LevelBoard.h"
#include "game/components/Bulb.h"
#include "game/components/RotateButton.h"
#include "support/AllocationCounter.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::LevelBoard;

Vec3 pieceAt(int row) {
    return {-6, 5 - 0.9f * static_cast<float>(row), 0};
}
// The slots use the same rows at x = 4, ten units to the right, so no piece starts out on a slot.
Vec3 slotAt(int row) {
    return {4, 5 - 0.9f * static_cast<float>(row), 0};
}

// A board of level 5 or 7 with every piece in the tray and every slot empty.
class BranchBoard {
  public:
    // Any level other than 5 gets the pieces and slots of level 7 and two loops, so only 5 and 7
    // make sense here.
    explicit BranchBoard(int level) : board(level, {.loops = level == 5 ? 3 : 2}) {
        const bool five = level == 5;
        // Names repeat where pieces are interchangeable. Level 5 has ten pieces for ten slots;
        // level 7 has nine for seven, because its two wires are there to take the place of the
        // resistors.
        const std::vector<std::string> pieces =
            five ? std::vector<std::string>{"battery", "502", "504", "bulb", "bulb",
                                            "bulb",    "503", "503", "505",  "505"}
                 : std::vector<std::string>{"battery",         "7-6",           "7-1",
                                            "bulb_horiz_down", "bulb_horiz_up", "resist",
                                            "resist",          "wire",          "wire"};
        // Slot names are unique, and their order here is the order in which litSlots() reports
        // them, so the expected lists of the cases must follow it.
        const std::vector<std::string> slots =
            five ? std::vector<std::string>{"battery_c", "502_c",  "504_c", "bulb_c1", "bulb_c2",
                                            "503_c1",    "505_c1", "503_c", "505_c",   "bulb_c"}
                 : std::vector<std::string>{"battery_c",         "7-6_c",           "7-1_c",
                                            "bulb_horiz_down_c", "bulb_horiz_up_c", "resist_c1",
                                            "resist_c2"};
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const int row = static_cast<int>(i);
            // The prefix test also catches "bulb_horiz_down" and "bulb_horiz_up", so every lamp is
            // built as a Bulb and all the rest as plain components.
            pieces_.push_back(pieces[i].starts_with("bulb")
                                  ? &board.lamp<Bulb>(pieces[i], pieceAt(row), "1")
                                  : &board.component(pieces[i], pieceAt(row), "V1"));
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots_.push_back(&board.slot(slots[i], slotAt(static_cast<int>(i))));
        }
        // Started last, when all pieces and slots are already in the scene.
        board.start();
    }

    // The first piece of that name still in the tray goes into the slot of that name.
    void seat(const std::string& piece, const std::string& slot) {
        // Skipping pieces that are already snapped lets a case name "bulb" three times and seat
        // three different bulbs. The slot is not checked for a piece already in it, so a case
        // should name each slot once.
        for (ElectronicPuzzle* p : pieces_) {
            if (p->object().name() == piece && !p->SnappedTo) {
                for (Highlight* s : slots_) {
                    if (s->object().name() == slot) {
                        LevelBoard::seat(*p, *s);
                        return;
                    }
                }
            }
        }
        // Reached when no free piece or no slot has the given name. The failure is not fatal: the
        // test runs on, and its later expectations may fail as well.
        ADD_FAILURE() << "cannot seat " << piece << " in " << slot;
    }
    // The slots whose piece carries current.
    std::vector<std::string> litSlots() const {
        std::vector<std::string> lit;
        // An empty slot holds a null puzzle, which the cast passes on as null, so it is skipped
        // just like a slot whose piece is dark.
        for (const Highlight* s : slots_) {
            const auto* piece = dynamic_cast<const ElectronicPuzzle*>(s->SnappedPuzzle.get());
            if (piece && piece->CarriesCurrent()) {
                lit.push_back(s->object().name());
            }
        }
        return lit;
    }

    // Public so that the tests can run frames and reach the controller. The pointers below refer
    // to objects made through this board and must not be used after it is gone.
    LevelBoard board;

  private:
    std::vector<ElectronicPuzzle*> pieces_;
    std::vector<Highlight*> slots_;
};

// Both lists use object names. The lit list is compared as a whole, so a piece that is wrongly lit
// fails the case just as a dark one does.
struct LitCase {
    const char* name;
    int level;
    std::vector<std::pair<std::string, std::string>> seated;  // piece → slot
    std::vector<std::string> lit;                             // slots, in slot order
};

class LitPiecesTest : public ::testing::TestWithParam<LitCase> {};

// All pieces are seated before the single frame, so the controller judges the finished arrangement
// and not the steps towards it. A piece shared by several loops needs only one of them closed to
// be lit.
TEST_P(LitPiecesTest, APieceIsLitWhileAnyLoopItIsPlacedInIsClosed) {
    const LitCase& c = GetParam();
    SCOPED_TRACE(c.name);
    BranchBoard branches(c.level);
    for (const auto& [piece, slot] : c.seated) {
        branches.seat(piece, slot);
    }
    branches.board.game.frame();
    EXPECT_EQ(branches.litSlots(), c.lit);
}

// Each case also seats pieces that must stay dark. In the first, bulb_c2 and 503_c1 are filled,
// but 505_c1 is empty, so that branch is open and only bulb_c1 joins the shared battery, 502 and
// 504. In the last, both bulbs are seated and still dark, because the wires in the resistor slots
// carry the current past them.
INSTANTIATE_TEST_SUITE_P(
    Branches, LitPiecesTest,
    ::testing::Values(LitCase{"level 5, branch 0 closed and branch 1 open",
                              5,
                              {{"battery", "battery_c"},
                               {"502", "502_c"},
                               {"504", "504_c"},
                               {"bulb", "bulb_c1"},
                               {"bulb", "bulb_c2"},
                               {"503", "503_c1"}},
                              {"battery_c", "502_c", "504_c", "bulb_c1"}},
                      LitCase{"level 5, branch 1 closed and the others open",
                              5,
                              {{"battery", "battery_c"},
                               {"502", "502_c"},
                               {"504", "504_c"},
                               {"bulb", "bulb_c2"},
                               {"503", "503_c1"},
                               {"505", "505_c1"},
                               {"503", "503_c"}},
                              {"battery_c", "502_c", "504_c", "bulb_c2", "503_c1", "505_c1"}},
                      LitCase{"level 7, the resistors' loop closed and a bulb missing",
                              7,
                              {{"battery", "battery_c"},
                               {"7-6", "7-6_c"},
                               {"7-1", "7-1_c"},
                               {"bulb_horiz_down", "bulb_horiz_down_c"},
                               {"resist", "resist_c1"},
                               {"resist", "resist_c2"}},
                              {"battery_c", "7-6_c", "7-1_c", "resist_c1", "resist_c2"}},
                      LitCase{"level 7, two wires short the bulbs",
                              7,
                              {{"battery", "battery_c"},
                               {"7-6", "7-6_c"},
                               {"7-1", "7-1_c"},
                               {"bulb_horiz_down", "bulb_horiz_down_c"},
                               {"bulb_horiz_up", "bulb_horiz_up_c"},
                               {"wire", "resist_c1"},
                               {"wire", "resist_c2"}},
                              {"battery_c", "7-6_c", "7-1_c", "resist_c1", "resist_c2"}}),
    testing::CaseName());

// The two queries answer different questions: the elements of loop 0 are the controller's whole
// list whatever is seated, while the pieces in the loop count only what has been placed, here the
// battery alone.
TEST(LitPiecesTest, Level5Loop0StillListsEveryComponent) {
    BranchBoard branches(5);
    branches.seat("battery", "battery_c");
    branches.board.game.frame();
    EXPECT_EQ(branches.board.controller().Loops().GetLoopElements(0),
              branches.board.controller().Elements);
    EXPECT_EQ(branches.board.controller().Loops().GetPiecesInLoop(0)->size(), 1u);
}

TEST(SteadyFrameTest, ASolvedLevelWithSlotLoopsAllocatesNothing) {
    for (const int level : {5, 7}) {
        SCOPED_TRACE(level);
        BranchBoard branches(level);
        // Fills every slot of the level, so all its loops close; on level 7 the two spare wires
        // stay in the tray.
        const std::vector<std::pair<std::string, std::string>> solved =
            level == 5 ? std::vector<std::pair<std::string, std::string>>{{"battery", "battery_c"},
                                                                          {"502", "502_c"},
                                                                          {"504", "504_c"},
                                                                          {"bulb", "bulb_c1"},
                                                                          {"bulb", "bulb_c2"},
                                                                          {"bulb", "bulb_c"},
                                                                          {"503", "503_c1"},
                                                                          {"503", "503_c"},
                                                                          {"505", "505_c1"},
                                                                          {"505", "505_c"}}
                       : std::vector<std::pair<std::string, std::string>>{
                             {"battery", "battery_c"},
                             {"7-6", "7-6_c"},
                             {"7-1", "7-1_c"},
                             {"bulb_horiz_down", "bulb_horiz_down_c"},
                             {"bulb_horiz_up", "bulb_horiz_up_c"},
                             {"resist", "resist_c1"},
                             {"resist", "resist_c2"}};
        for (const auto& [piece, slot] : solved) {
            branches.seat(piece, slot);
        }
        // These frames come before the count starts, so whatever is allocated once, when the loops
        // close and are first shown, is not held against the steady state.
        branches.board.game.frame(10);
        // Without this check a board whose loops never closed could pass by having little to do in
        // a frame.
        ASSERT_EQ(branches.board.controller().closedLoopsCount, level == 5 ? 3 : 2);
        // The counter is compared with its own earlier value, so building the board and seating
        // the pieces do not count. Nothing but the frames may stand between the two readings.
        const long long before = testing::allocationCount();
        branches.board.game.frame(10);
        EXPECT_EQ(testing::allocationCount() - before, 0);
    }
}

// The battery takes over the controller's flag in a frame, so every change is followed by one
// before it is checked.
TEST(ControllerHandOverTest, ThePiecesShowByTheControllersFlagUntilItGoes) {
    LevelBoard board(1);
    ElectronicPuzzle& battery = board.component("battery", pieceAt(0));
    board.start();
    EXPECT_TRUE(battery.ShowAdvInfo);
    board.controller().ShowAdvInfo = false;
    board.game.frame();
    EXPECT_FALSE(battery.ShowAdvInfo);
    // Set back to true before the controller is destroyed, so the false at the end can only come
    // from its absence and not from the last value it handed over.
    board.controller().ShowAdvInfo = true;
    board.game.frame();
    board.game.engine.destroy(*board.controllerObject);
    board.game.frame();
    EXPECT_FALSE(battery.ShowAdvInfo);
}

TEST(ControllerHandOverTest, ATapOnTheRotateButtonReversesTheBattery) {
    LevelBoard board(6);
    SceneObject& battery = board.game.create("battery_picture", {5, 5, 0});
    battery.addComponent<Sprite>().image = "battery";
    auto& button = board.game.touchable("rotate", {0, -5, 0}).addComponent<RotateButton>();
    button.destObj = &battery;
    button.destImage = "battery_rev";
    board.start();
    // A tap is a press and a release at the button's own position; the frame after it is what lets
    // the controller learn of the reversal.
    board.game.press({0, -5, 0});
    board.game.release({0, -5, 0});
    board.game.frame();
    EXPECT_TRUE(board.controller().batteryRotated);
}

}  // namespace
}  // namespace tam
