/*
 * Checks FileReader on real files in a temporary folder: whole reads under a size limit, reads of
 * a part into a caller's buffer, and reads in bands handed to a callback. A refused read must put
 * its reason in the problem text, which the tests compare word for word.
 */
#include "engine/files/FileReader.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace tam {
namespace {

TEST(FileReaderTest, ReadsOnlyRegularFilesWithinTheLimitAndSaysWhyNot) {
    testing::TempFolder folder;
    namespace fs = std::filesystem;
    folder.write("scene.json", "{\"objects\": []}");
    folder.write("big.json", std::string(2'000, 'x'));
    fs::create_directory(folder.path() / "folder.json");
    // Nothing opens this FIFO for writing, so a reader that opened it in blocking mode would hang
    // the test instead of failing it.
    ASSERT_EQ(::mkfifo(folder.file("fifo.json").c_str(), 0600), 0);
    // The link names itself, so it can't be resolved.
    fs::create_symlink("loop.json", folder.path() / "loop.json");
    fs::create_symlink("/dev/zero", folder.path() / "zero.json");
    fs::create_symlink("scene.json", folder.path() / "link.json");

    const struct {
        std::string path;
        const char* problem;  // empty: read
    } cases[] = {
        {folder.file("scene.json"), ""},
        {folder.file("link.json"), ""},
        {folder.file("absent.json"), "the file is missing"},
        {folder.file("scene.json/inside"), "the file is missing"},
        {"", "the file is missing"},
        {folder.file("folder.json"), "it is a folder, not a file"},
        {folder.file("fifo.json"), "it is not a regular file"},
        {folder.file("zero.json"), "it is not a regular file"},
        {folder.file("loop.json"), "the file is a loop of links"},
        {folder.file(std::string(300, 'n')), "the file's name is too long"},
        {folder.file("big.json"), "the file is larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const auto text = FileReader::read(c.path, problem, 1'000);
        EXPECT_EQ(problem, c.problem) << c.path;
        EXPECT_EQ(text.has_value(), !*c.problem) << c.path;
        // The 2,000-byte file is the one case that is regular and still refused: isRegularFile
        // takes no account of the limit.
        EXPECT_EQ(FileReader::isRegularFile(c.path),
                  !*c.problem || c.path == folder.file("big.json"))
            << c.path;
    }
    std::string problem;
    EXPECT_EQ(FileReader::read(folder.file("scene.json"), problem), "{\"objects\": []}");
}

TEST(FileReaderTest, ReadsAPartStraightIntoPlaceAndRefusesAFileThatEndsBeforeIt) {
    testing::TempFolder folder;
    folder.write("raster", "headerPIXELS");
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    std::string into(6, '.');
    std::string problem;
    // The header takes 6 bytes, so offset 6 is the P; the buffer's size of 6 sets how much is
    // read.
    EXPECT_TRUE(FileReader::readPart(folder.file("raster"), 6, into, problem)) << problem;
    EXPECT_EQ(into, "PIXELS");

    // From offset 7 just 5 bytes remain for the 6 wanted.
    EXPECT_FALSE(FileReader::readPart(folder.file("raster"), 7, into, problem));
    EXPECT_EQ(problem, "the file ends early");
    EXPECT_FALSE(FileReader::readPart(folder.file("fifo"), 0, into, problem));
    EXPECT_EQ(problem, "it is not a regular file");
}

TEST(FileReaderTest, ReadsInBandsHandingEachOverAsItComesAndRefusesAFileThatEndsEarly) {
    testing::TempFolder folder;
    folder.write("raster", "headerPIXELSMORE");
    std::string band(4, '.');
    std::vector<std::string> bands;
    // A span owns nothing, so the bytes are copied out before the callback returns.
    const auto keep = [&bands](std::span<const char> got) {
        bands.emplace_back(got.begin(), got.end());
    };
    std::string problem;
    // Ten bytes through a buffer of 4 come as 4, 4 and 2, so the last span is shorter than the
    // buffer.
    EXPECT_TRUE(FileReader::readBands(folder.file("raster"), 6, 10, band, keep, problem))
        << problem;
    EXPECT_EQ(bands, (std::vector<std::string>{"PIXE", "LSMO", "RE"}));

    bands.clear();
    // Twelve bytes are asked for and 10 remain: the third band needs 4 and finds 2, so it isn't
    // handed over, while the two before it already were.
    EXPECT_FALSE(FileReader::readBands(folder.file("raster"), 6, 12, band, keep, problem));
    EXPECT_EQ(problem, "the file ends early");
    EXPECT_EQ(bands, (std::vector<std::string>{"PIXE", "LSMO"})) << "only whole bands";
}

}  // namespace
}  // namespace tam
