/*
 * Runs the built game as a process of its own and judges it from outside, by its exit status, its
 * captured output and the files it leaves behind. A test puts its arguments together, mostly
 * through the fixture, hands them to the shell and then reads back the dump or log from the
 * fixture's folder. The expected statuses are 0 for a run that went through, 1 for an output file
 * that cannot be written and 2 for a mistake in the request. Runs within one test share the folder
 * and write the same dump name, so the status is checked before the dump is trusted to be the new
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

using Json = nlohmann::json;

using Outcome = testing::CommandOutcome;

// Runs the built game with the arguments (already quoted for the shell where needed).
Outcome runGame(const std::string& arguments) {
    // Only the path of the program is quoted here. The arguments reach the shell as they are, so a
    // caller must quote each path it puts in them.
    return testing::runCommand(std::string("'") + TAMBOREL_BINARY + "' " + arguments);
}

// GoogleTest builds a new fixture for each test, so the folder is shared by the runs inside one
// test but not between tests.
class ProgramTest : public ::testing::Test {
  protected:
    std::string headless(const std::string& more) const {
        return "--headless --assets '" + std::string(TAMBOREL_ASSETS_DIR) + "' " + more;
    }
    std::string dumpArgument() const { return "--dump '" + folder_.file("dump.json") + "'"; }
    // With exceptions off, text that is not valid JSON gives a discarded value, for which
    // is_object() is false, instead of ending the test with a parse error.
    Json dump() const { return Json::parse(folder_.read("dump.json"), nullptr, false); }

    testing::TempFolder folder_{"tamborel-program"};
};

TEST_F(ProgramTest, HeadlessStartsInTheMainMenuAndDumpsAfterOneFrame) {
    const Outcome run = runGame(headless(dumpArgument()));
    ASSERT_EQ(run.status, 0) << run.output;

    const Json state = dump();
    ASSERT_TRUE(state.is_object()) << folder_.read("dump.json");
    // Compares the whole object, so an extra field in the scene entry would fail as well as a
    // wrong value.
    EXPECT_EQ(state["scene"], (Json{{"name", "MainMenu"}, {"buildIndex", 0}}));
    EXPECT_EQ(state["frame"], 1);
    // An assertion, not an expectation: the next line takes element 0, which an empty array does
    // not have.
    ASSERT_FALSE(state["objects"].empty());
    const Json& camera = state["objects"][0];
    EXPECT_EQ(camera["path"], "/Main Camera");
    EXPECT_EQ(camera["tag"], "MainCamera");
    // The middle of a 1024 by 768 screen, where the camera's own position falls.
    EXPECT_EQ(camera["screen"], Json::array({512, 384}));
    EXPECT_EQ(camera["components"][0]["type"], "Camera");
}

TEST_F(ProgramTest, EveryBuiltSceneStartsWithoutErrors) {
    // Index 0 is the main menu, which has to be started by its name because --level accepts only 1
    // to 9. For the others the level number is also the build index and the end of the scene's
    // name, so level 4 is Scene4 at index 4.
    for (int level = 0; level <= 9; ++level) {
        const std::string start =
            level == 0 ? "--scene MainMenu" : "--level " + std::to_string(level);
        const Outcome run = runGame(headless(start + " --frames 3 " + dumpArgument()));
        ASSERT_EQ(run.status, 0) << run.output;
        const Json state = dump();
        EXPECT_EQ(state["scene"]["buildIndex"], level);
        EXPECT_EQ(state["scene"]["name"],
                  level == 0 ? "MainMenu" : "Scene" + std::to_string(level));
        EXPECT_EQ(state["frame"], 3);
        // An error in the log does not show in the exit status checked above, so the lines are
        // searched one by one.
        for (const Json& line : state["log"]) {
            EXPECT_NE(line["level"], "error") << "level " << level << ": " << line["text"];
        }
    }
}

TEST_F(ProgramTest, AScriptPlaysFramesAndWritesItsDumps) {
    // The target's name is in quotes because it contains a space. The dump path is absolute, so
    // the file lands in the test's folder wherever the game was started.
    const std::string script = folder_.write("play.txt",
                                             "# a short visit\n"
                                             "wait 5\n"
                                             "tap \"Main Camera\"   # down, two frames, up\n"
                                             "seconds 1\n"
                                             "dump \"" +
                                                 folder_.file("mid.json") +
                                                 "\"\n"
                                                 "load Scene2\n");
    const Outcome run = runGame(headless("--script '" + script + "' " + dumpArgument()));
    ASSERT_EQ(run.status, 0) << run.output;

    const Json mid = Json::parse(folder_.read("mid.json"), nullptr, false);
    ASSERT_TRUE(mid.is_object());
    // Five frames of waiting, three for the tap and 60 for the second make 68; the dump command
    // adds none.
    EXPECT_EQ(mid["frame"], 5 + 3 + 60);
    // Game time follows the frame count at 60 frames a second, so it is the same however fast the
    // machine runs: 68 / 60 is about 1.133 seconds.
    EXPECT_NEAR(mid["seconds"].get<double>(), 68.0 / 60, 1e-6);
    const Json state = dump();
    EXPECT_EQ(state["scene"]["name"], "Scene2");
    // The load takes one more frame, giving 69, and the count runs on across the change of scene.
    // The final dump is written after the script has ended, so it already shows Scene2.
    EXPECT_EQ(state["frame"], 5 + 3 + 60 + 1);
}

TEST_F(ProgramTest, MistakesInTheRequestExitWithStatusTwoAndSayWhat) {
    const std::string badScript = folder_.write("bad.txt", "wait 1\n\njump 3\n");
    const std::string missingTarget = folder_.write("target.txt", "wait 1\ntap nobody\nwait 100\n");
    const std::string missingAssets = folder_.file("nothing-here");
    // Each case pairs the arguments with a part of the message expected for them. The level cases
    // sit on both sides of the range 1 to 9. /dev/zero has no end, so the game must look at the
    // kind of file before reading it, or the run would not return.
    struct Case {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"--headless --bogus", "unknown option \"--bogus\""},
        {"--headless --frames abc", "option --frames: \"abc\" is not a whole number"},
        {"--headless --frames -2", "option --frames: \"-2\" is not a whole number"},
        {"--headless --scene", "option --scene needs a value (NAME)"},
        {"--headless --size 800", "is not a size like 1024x768"},
        {"--headless stray", "unexpected argument \"stray\""},
        {headless("--scene Nowhere"), "scene \"Nowhere\" is not in the build list"},
        {headless("--level 12"), "option --level: there is no level 12; the levels are 1 to 9"},
        {headless("--level 0"), "option --level: there is no level 0"},
        {headless("--level 10"), "option --level: there is no level 10"},
        {headless("--script '" + badScript + "'"), "line 3: unknown command \"jump\""},
        {headless("--script '" + missingTarget + "'"), "line 2: unknown target \"nobody\""},
        {headless("--script '" + folder_.file("absent.txt") + "'"), "cannot read the script"},
        {"--headless --assets '" + missingAssets + "'", "no scenes/build.json in"},
        {headless("--script '" + folder_.path().string() + "'"), "it is a folder, not a file"},
        {headless("--script /dev/zero"), "it is not a regular file"},
        {"--headless --size 40000x40000", "is larger than 8192x8192"},
    };
    for (const Case& c : cases) {
        const Outcome run = runGame(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(ProgramTest, HelpListsTheOptions) {
    // Neither --headless nor an assets folder is given: help has to work without them.
    const Outcome help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--scene NAME", "--level N", "--script FILE",
                               "--frames N", "--dump FILE", "--data-dir DIR", "--assets DIR",
                               "--size WxH", "--fullscreen", "--fps N", "--screenshot FILE"}) {
        // The options are searched for together with the names of their values, so renaming a
        // value in the help text fails here too.
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

TEST_F(ProgramTest, AFileThatCannotBeWrittenExitsWithStatusOneAndLeavesNoCutOffFile) {
    const std::string missingFolder = folder_.file("no/such/folder/out");
    struct Case {
        std::string arguments;
        // Left empty, it also means that the case runs without a file-size limit.
        std::string leavesNo;  // a file that must not be there afterwards
    } cases[] = {
        {"--screenshot /dev/full", ""},
        {"--dump /dev/full", ""},
        {"--screenshot '" + missingFolder + ".png'", ""},
        {"--dump '" + missingFolder + ".json'", ""},
        // Past the file-size limit of 1 KB: the write fails instead of killing the game.
        {"--dump '" + folder_.file("big.json") + "'", "big.json"},
        {"--screenshot '" + folder_.file("big.png") + "'", "big.png"},
    };
    for (const Case& c : cases) {
        // POSIX counts this limit in blocks of 512 bytes, so 2 blocks are 1 KB. It is set in the
        // same shell that starts the game, which inherits it. Crossing it raises SIGXFSZ, which by
        // default ends the process, so reaching status 1 shows that the game got past the signal
        // and reported the failure itself.
        const std::string limit = c.leavesNo.empty() ? "" : "ulimit -f 2 && ";
        const Outcome run = testing::runCommand(limit + "'" + TAMBOREL_BINARY + "' " +
                                                headless("--level 1 " + c.arguments));
        // The limited cases rely on the dump and the picture of level 1 being larger than 1 KB;
        // smaller files would be written whole and the status would be 0.
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
        if (!c.leavesNo.empty()) {
            EXPECT_FALSE(std::filesystem::exists(folder_.file(c.leavesNo))) << c.arguments;
        }
    }
    // Clearing away a cut-off file must not touch a device: with enough rights, removing the
    // output path would delete /dev/full itself.
    EXPECT_EQ(std::filesystem::status("/dev/full").type(), std::filesystem::file_type::character);
}

TEST_F(ProgramTest, AVeryLongDataFolderNameIsReportedAndThePlayGoesOn) {
    const Outcome run =
        runGame(headless("--data-dir '" + std::string(5'000, 'd') + "' --frames 2"));
    // An unusable data folder does not stop the play, unlike an output file that was asked for and
    // cannot be written, which gives status 1. The 5000 letters are far beyond the 255 bytes that
    // common file systems allow for a name.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("cannot use the data folder"), std::string::npos) << run.output;
}

// A level logs a line per electron: the terminal gets them only when asked for.
TEST_F(ProgramTest, ADataFolderKeepsTheWholeLogAndStandardErrorOnlyItsErrorsUnlessVerbose) {
    for (const bool verbose : {false, true}) {
        // Neither the folder nor its parent exists yet, so the game has to create both. Each pass
        // has its own, which keeps the two logs apart.
        const std::string data = verbose ? "verbose/deeper" : "quiet/deeper";
        const Outcome run =
            runGame(headless("--level 1 --frames 30 --data-dir '" + folder_.file(data) + "'" +
                             (verbose ? " --verbose" : "")));
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string log = folder_.read(data + "/tamborel.log");
        EXPECT_FALSE(log.empty());
        if (verbose) {
            // The log must appear as one unbroken block, so a line missing from the output or
            // another put between its lines fails the check.
            EXPECT_NE(run.output.find(log), std::string::npos) << run.output;
        } else {
            // Empty output also means that the level logged no error in its 30 frames.
            EXPECT_EQ(run.output, "");
        }
    }
}

// The settings say they stay in memory only when there is no data folder to keep them in.
TEST_F(ProgramTest, TheSettingsSayTheyAreKeptInMemoryOnlyWithoutADataFolder) {
    const std::string inMemory = "Settings: no data folder, values are kept in memory only";
    for (const auto& [more, saysSo] :
         {std::tuple{std::string(), true}, {"--data-dir '" + folder_.file("data") + "'", false}}) {
        // Needs --verbose, since without it the output holds only errors and the message would be
        // absent in both cases.
        const Outcome run = runGame(headless(more + " --frames 1 --verbose"));
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find(inMemory) != std::string::npos, saysSo) << more << run.output;
    }
}

// A child's key F opens no "Well done" over an unsolved board: the test keys act only in a run
// started with --test-keys, and a run without it says once that they are off.
TEST_F(ProgramTest, TheTestKeysActOnlyWithTheirSwitchAndTheLogSaysOnceThatTheyAreOff) {
    const std::string off = "test keys are off";
    // The key is pressed twice so that a message given at each press would appear twice. The
    // second of waiting after each press lets the game react before the dump.
    const std::string script = folder_.write("keys.txt", "key F\nseconds 1\nkey F\nseconds 1\n");
    for (const bool testKeys : {false, true}) {
        const Outcome run = runGame(headless("--level 1 --verbose --script '" + script + "' " +
                                             (testKeys ? "--test-keys " : "") + dumpArgument()));
        ASSERT_EQ(run.status, 0) << run.output;
        const std::size_t first = run.output.find(off);
        EXPECT_EQ(first != std::string::npos, !testKeys) << run.output;
        if (first != std::string::npos) {
            // The search starts one character after the first find, so whatever it finds is a
            // second message.
            EXPECT_EQ(run.output.find(off, first + 1), std::string::npos) << "said once";
        }
        // Stays false unless the dump lists the form, so the run with test keys passes only if the
        // form is there and active.
        bool finishedShown = false;
        const Json state = dump();
        for (const Json& object : state["objects"]) {
            if (object["path"] == "/4 - Infrastructure/ui/Forms/levelFinishedForm") {
                finishedShown = object["activeSelf"].get<bool>();
            }
        }
        EXPECT_EQ(finishedShown, testKeys);
    }
}

}  // namespace
}  // namespace tam
