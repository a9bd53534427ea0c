#include "engine/files/FileWriter.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/TempFolder.h"

namespace tam {
namespace {

namespace fs = std::filesystem;

// The writer never opens or follows what stands at the name: a link is replaced by the new
// file and its target keeps its bytes; a FIFO, a folder or a device is left alone and the call
// says why, at once.
TEST(FileWriterTest, ReplacesAFileOrALinkItselfAndLeavesAnythingElseAlone) {
    testing::TempFolder folder;
    folder.write("notes.txt", "the player's notes");
    const std::string file = folder.file("settings.json");
    const struct {
        const char* what;
        std::function<void()> standInPlace;
        bool replaced;
    } cases[] = {
        {"nothing", [] {}, true},
        {"an older file", [&] { folder.write("settings.json", "older"); }, true},
        {"a link to the player's file", [&] { fs::create_symlink(folder.file("notes.txt"), file); },
         true},
        {"a link to nothing", [&] { fs::create_symlink(folder.file("gone.txt"), file); }, true},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
        {"a link to a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
             fs::create_symlink(folder.file("fifo"), file);
         },
         false},
        {"a folder", [&] { fs::create_directory(file); }, false},
        {"a link to a device", [&] { fs::create_symlink("/dev/null", file); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.standInPlace();
        const fs::file_type before = fs::symlink_status(file).type();

        const std::string problem = FileWriter::writeAtomically(file, "{}\n");

        EXPECT_EQ(problem.empty(), c.replaced) << problem;
        if (c.replaced) {
            EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
            EXPECT_EQ(folder.read("settings.json"), "{}\n");
        } else {
            EXPECT_EQ(fs::symlink_status(file).type(), before);
        }
        EXPECT_EQ(folder.read("notes.txt"), "the player's notes");
        EXPECT_FALSE(fs::exists(folder.file("gone.txt")));
        fs::remove(file);
        fs::remove(folder.file("fifo"));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file left";
}

}  // namespace
}  // namespace tam
