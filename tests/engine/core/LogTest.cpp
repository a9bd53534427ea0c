/*
 * Checks what Log keeps in memory and what it writes to its file: the escaping of unprintable
 * bytes, the rotation by size, and the refusal of paths that are not regular files. Log's state is
 * shared by the whole process, so the fixture empties the recent lines before each test and puts
 * the file and stderr settings back afterwards.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/TempFolder.h"

namespace tam {
namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
    }
    void TearDown() override {
        Log::setFile("");
        Log::setStderr(true);
    }
};

TEST_F(LogTest, EveryLineIsOneReadableLine) {
    // Valid UTF-8 and tabs stay, other control characters and each byte of a broken sequence
    // become \xNN. Literals are split before "ais" because the hex escape would take the "a" as a
    // digit. The text with a nul is given its length, 10, or it would end at the nul.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain text, tabs\tstay", "plain text, tabs\tstay"},
        {"Fran\xC3\xA7"
         "ais \xE2\x9A\xA1 \xF0\x9F\x94\x8B",
         "Fran\xC3\xA7"
         "ais \xE2\x9A\xA1 \xF0\x9F\x94\x8B"},
        {"two\nlines\r", "two\\x0Alines\\x0D"},
        {"bell \x07 and delete \x7F", "bell \\x07 and delete \\x7F"},
        {"Fran\xE7"
         "ais",
         "Fran\\xE7ais"},
        {"cut \xE2\x9A", "cut \\xE2\\x9A"},
        {"overlong \xC0\xAF and surrogate \xED\xA0\x80",
         "overlong \\xC0\\xAF and surrogate \\xED\\xA0\\x80"},
        {std::string("nul \0 byte", 10), "nul \\x00 byte"},
    };
    for (const auto& c : cases) {
        Log::clearRecent();
        Log::error(c.text);
        EXPECT_EQ(Log::recent().back().text, c.written) << c.written;
    }
}

TEST_F(LogTest, TheLogFileIsRotatedKeepingOneOlderFile) {
    testing::TempFolder folder;
    const std::string file = folder.file("tamborel.log");
    Log::setFile(file);
    const std::string line(1'000, 'x');
    for (int i = 0; i < 10'000; ++i) {  // 10 MB: past the size of two files
        Log::info(line);
    }
    Log::setFile("");
    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::exists(file + ".1"));
    EXPECT_FALSE(fs::exists(file + ".2"));
    EXPECT_LE(fs::file_size(file), std::uintmax_t{4} << 20);
    // The older file may pass the limit by at most the one line that filled it.
    EXPECT_LE(fs::file_size(file + ".1"), (std::uintmax_t{4} << 20) + 1'001);
    EXPECT_GE(fs::file_size(file + ".1"), std::uintmax_t{4} << 20);

    // A file that is already full is moved aside when the game opens it again.
    Log::setFile(file + ".1");
    Log::info("after");
    Log::setFile("");
    // Had the full file been appended to, its old lines would come first.
    EXPECT_EQ(folder.read("tamborel.log.1"), "after\n");
}

TEST_F(LogTest, OnlyARegularFileIsAppendedToAnythingElseIsOneLineAndNoLogFile) {
    namespace fs = std::filesystem;
    testing::TempFolder folder;
    folder.write("notes.txt", "the player's notes");
    const std::string file = folder.file("tamborel.log");
    int reader = -1;  // a FIFO with someone reading opens for writing, then fstat refuses it
    const struct {
        const char* what;
        std::function<void()> standInPlace;
    } cases[] = {
        {"a link to another file", [&] { fs::create_symlink(folder.file("notes.txt"), file); }},
        {"a link to nothing", [&] { fs::create_symlink(folder.file("gone.txt"), file); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a FIFO being read",
         [&] {
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
             // Without O_NONBLOCK this open would wait for a writer and hang the test.
             reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
         }},
        {"a folder", [&] { fs::create_directory(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.standInPlace();
        Log::clearRecent();

        Log::setFile(file);
        Log::info("a line for the log");
        Log::setFile("");

        // The refusal is one line and the info line the other: it still reaches the recent lines
        // without a file.
        ASSERT_EQ(Log::recent().size(), 2u);
        EXPECT_EQ(Log::recent().front().level, LogLevel::Error);
        EXPECT_NE(Log::recent().front().text.find(file), std::string::npos);
        EXPECT_EQ(folder.read("notes.txt"), "the player's notes");
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(fs::exists(folder.file("gone.txt")));
        if (reader >= 0) {
            char byte = 0;
            // 0 means end of file: nothing is waiting and no writer still holds the FIFO open.
            EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written into it";
            ::close(reader);
            reader = -1;
        }
        // This removes a link itself, not its target, so the path is free for the next case and
        // notes.txt remains.
        fs::remove(file);
    }
}

}  // namespace
}  // namespace tam
