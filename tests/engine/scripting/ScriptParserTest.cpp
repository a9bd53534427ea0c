/*
 * Checks the parser by itself, with no engine behind it. A faulty text must give no script and a
 * single log line that names the script and the fault, while a good one must give commands with
 * their line numbers, counts and targets. The verdict on faults is read from the log in memory,
 * which is why it is cleared before each text.
 */
#include "engine/scripting/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/LoggedLines.h"

namespace tam {
namespace {

class ScriptParserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
    }
    void TearDown() override { Log::setStderr(true); }
};

TEST_F(ScriptParserTest, ASyntaxErrorNamesItsLineAndGivesNoScript) {
    // Each message is a part to be found in the logged line, not the whole of it. The limits are
    // tried just past their edge: a day is 86400 seconds, or 86400 x 60 = 5184000 frames, so
    // 86400.5 seconds and 5184001 frames are refused.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\njump 3", "line 2: unknown command \"jump\""},
        {"wait", "line 1: a value is missing; write wait N"},
        {"\n\nwait ten", "line 3: \"ten\" is not a whole number"},
        {"wait 1.5", "\"1.5\" is not a whole number"},
        {"wait -1", "\"-1\" is not a whole number"},
        {"seconds soon", "\"soon\" is not a number of seconds"},
        {"up 0 1", "too many values; write up [F]"},
        {"down a x", "\"x\" is not a whole number"},
        {"move a 0", "\"0\" is not a whole number of at least 1"},
        {"move a 2 one", "\"one\" is not a whole number"},
        {"move a 2 1 1", "too many values; write move TARGET [STEPS] [F]"},
        {"drag a", "a value is missing; write drag TARGET TARGET [STEPS]"},
        {"tap \"open quote", "a quoted target has no closing quote"},
        {"key Hyper", "unknown key \"Hyper\""},
        {"click 10,20", "click needs an object"},
        {"dump", "a value is missing; write dump FILE"},
        {"seconds 86400.5", "\"86400.5\" seconds is more than a day"},
        {"seconds 1e10", "seconds is more than a day"},
        {"wait 5184001", "\"5184001\" frames is more than a day"},
        {"move a 5184001", "frames is more than a day"},
        {"wait 99999999999", "is not a whole number"},
        {"size 800", "a value is missing; write size W H"},
        {"size 0 600", "\"0\" is not a side of 1 to 8192 pixels"},
        {"size 800 9000", "\"9000\" is not a side of 1 to 8192 pixels"},
    };
    for (const auto& c : cases) {
        Log::clearRecent();
        EXPECT_FALSE(ScriptParser::parse(c.script, "test.txt")) << c.script;
        const auto found = testing::loggedLines();
        // A single line means that one fault brings no further messages after it.
        ASSERT_EQ(found.size(), 1u) << c.script;
        EXPECT_NE(found[0].find("script test.txt "), std::string::npos) << found[0];
        EXPECT_NE(found[0].find(c.message), std::string::npos) << found[0];
    }
}

TEST_F(ScriptParserTest, CommentsBlankLinesAndQuotesAreNotCommands) {
    // The text opens with the three bytes of a UTF-8 byte-order mark, and its third line ends in a
    // carriage return as well. In "1#one more" the comment starts right after the value, without a
    // space.
    const std::optional<Script> script = ScriptParser::parse(
        "\xEF\xBB\xBF# a visit\n\n   \twait 2   # two frames\r\nwait 1#one more\n"
        "click \"go button\"  # with a # in the comment\n",
        "test.txt");
    ASSERT_TRUE(script) << "a byte-order mark is not a command";
    EXPECT_TRUE(testing::loggedLines().empty());
    EXPECT_EQ(script->name, "test.txt");
    ASSERT_EQ(script->commands.size(), 3u);
    const Script::Command& first = script->commands[0];
    EXPECT_EQ(first.kind, Script::Kind::Wait);
    EXPECT_EQ(first.line, 3);
    EXPECT_EQ(first.frames, 2);
    EXPECT_EQ(script->commands[1].line, 4);
    EXPECT_EQ(script->commands[1].frames, 1);
    const Script::Command& click = script->commands[2];
    EXPECT_EQ(click.kind, Script::Kind::Click);
    ASSERT_EQ(click.targets.size(), 1u);
    // The quotes are gone and the space is kept; without pixels the text is a name to look up when
    // the script runs.
    EXPECT_EQ(click.targets[0].text, "go button");
    EXPECT_FALSE(click.targets[0].pixels);
}

}  // namespace
}  // namespace tam
