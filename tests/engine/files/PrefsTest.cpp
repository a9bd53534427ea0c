/*
 * Exercises Prefs, a store of integers and texts kept as one JSON object in a file, by what it
 * leaves on disk, what it logs and what it answers from memory. Many tests change one Prefs and
 * then read the file back, raw or through a second Prefs that stands for the next start. Log lines
 * are part of what is checked, so they are counted, and cleared where a new phase begins. The
 * later tests lower process limits or kill a forked writer to see that a failed or interrupted
 * write still leaves a usable file.
 */
#include "engine/files/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/CaseName.h"
#include "support/LoggedLines.h"
#include "support/NoReadPermission.h"

namespace tam {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Binary mode keeps the bytes as they are, for the byte-for-byte comparisons. A file that can't be
// opened reads as an empty string, with no error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement: a Prefs
// opened on the next line sees the whole contents. An existing file is truncated first.
void writeFile(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Each test gets a fresh folder for its settings file and a clean log.
class PrefsTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the X's inside the string it is given, so the pattern must be a writable
    // string, and it becomes the folder's name only after the call succeeded.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tamborel-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Log::setStderr(false);
        Log::clearRecent();
    }

    // The log's settings are shared by the whole process, so stderr output is switched on again
    // for the tests that follow.
    void TearDown() override {
        Log::setStderr(true);
        fs::remove_all(folder_);
    }

    std::string path() const { return (folder_ / "settings.json").string(); }

    // Directory order is unspecified; sorting lets the tests compare the whole list, which also
    // catches files that shouldn't be there.
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The file as the next start of the game would see it.
    Json storedValues() const { return Json::parse(readFile(path()), nullptr, false); }

    fs::path folder_;
};

TEST_F(PrefsTest, MissingFileGivesDefaultsAndNoError) {
    const Prefs prefs(path());

    EXPECT_EQ(prefs.getInt("LastLevel", 1), 1);
    EXPECT_EQ(prefs.getString("Language"), "");
    EXPECT_FALSE(prefs.hasKey("LastLevel"));
    EXPECT_TRUE(testing::loggedLines().empty());
    // The log does mention the missing file by its path, yet loggedLines above is empty: a first
    // start is noted without counting as an error.
    ASSERT_FALSE(Log::recent().empty());
    EXPECT_NE(Log::recent().back().text.find(path()), std::string::npos);
    EXPECT_TRUE(fileNames().empty()) << "reading alone must not create the file";
}

TEST_F(PrefsTest, EveryChangeIsOnDiskBeforeTheCallReturns) {
    Prefs prefs(path());
    prefs.setInt("LastLevel", 4);
    // Both ends of the int range must survive the trip through text. The bad-entry cases further
    // down begin one step beyond them, at 2147483648 and -2147483649.
    prefs.setInt("Lowest", INT_MIN);
    prefs.setInt("Highest", INT_MAX);
    prefs.setString("Language", "Français ✓");
    prefs.setString("Empty", "");

    const Prefs restarted(path());  // the first one is still alive: nothing waits for a flush

    EXPECT_EQ(restarted.getInt("LastLevel"), 4);
    EXPECT_EQ(restarted.getInt("Lowest"), INT_MIN);
    EXPECT_EQ(restarted.getInt("Highest"), INT_MAX);
    EXPECT_EQ(restarted.getString("Language"), "Français ✓");
    EXPECT_TRUE(restarted.hasKey("Empty"));
    EXPECT_EQ(restarted.values(), prefs.values());
    EXPECT_TRUE(testing::loggedLines().empty());
    EXPECT_EQ(fileNames(), std::vector<std::string>{"settings.json"}) << "no temporary file left";
}

// A change of several keys is one write of the file, when the outermost batch closes; the
// values read back at once in the meantime.
TEST_F(PrefsTest, ABatchOfChangesReachesTheDiskAsOneWriteWhenItCloses) {
    Prefs prefs(path());
    prefs.setInt("LastLevel", 1);
    {
        const Prefs::Batch outer(prefs);
        prefs.setInt("LastLevel", 4);
        {
            // Closing this inner batch must not write, because the outer one is still open. The
            // checks after it read the file through a fresh Prefs and still find the 1 stored
            // before the batches, while the open Prefs already answers 4.
            const Prefs::Batch inner(prefs);
            prefs.setString("Language", "English");
            prefs.deleteKey("Missing");
        }
        EXPECT_EQ(prefs.getInt("LastLevel"), 4);
        EXPECT_EQ(Prefs(path()).getInt("LastLevel"), 1) << "not written while a batch is open";
        EXPECT_FALSE(Prefs(path()).hasKey("Language"));
    }
    EXPECT_EQ(storedValues(), (Json{{"LastLevel", 4}, {"Language", "English"}}));
    EXPECT_TRUE(testing::loggedLines().empty());
}

TEST_F(PrefsTest, TheTypedFindersTellAnIntegerFromAnythingElse) {
    Prefs prefs(path());
    prefs.setInt("LastLevel", 4);
    // A text made of digits stays a text: findInteger gives nothing for it instead of converting.
    prefs.setString("Language", "12");
    EXPECT_EQ(prefs.findInteger("LastLevel"), 4);
    EXPECT_EQ(prefs.findInteger("Language"), std::nullopt);
    EXPECT_EQ(prefs.findInteger("Missing"), std::nullopt);
    // storedText gives the value as it stands in JSON, so a text comes with its quotes and can be
    // told from a number; a missing key gives an empty string.
    EXPECT_EQ(prefs.storedText("LastLevel"), "4");
    EXPECT_EQ(prefs.storedText("Language"), "\"12\"");
    EXPECT_EQ(prefs.storedText("Missing"), "");
}

TEST_F(PrefsTest, OverwritingAKeyMayChangeItsType) {
    Prefs prefs(path());
    // The second call replaces an integer by a text under the same key, so the type stored first
    // doesn't bind later calls.
    prefs.setInt("Language", 3);
    prefs.setString("Language", "English");

    EXPECT_EQ(Prefs(path()).getString("Language"), "English");
}

TEST_F(PrefsTest, DeletionsAreStored) {
    Prefs prefs(path());
    prefs.setInt("LastLevel", 4);
    prefs.setInt("MaxEverPlayedLevel", 6);
    prefs.setString("Language", "English");

    prefs.deleteKey("LastLevel");
    prefs.deleteKey("NeverStored");
    EXPECT_FALSE(Prefs(path()).hasKey("LastLevel"));
    EXPECT_EQ(Prefs(path()).getInt("MaxEverPlayedLevel"), 6);

    // Deleting everything leaves a file holding an empty object; the file itself isn't removed.
    prefs.deleteAll();
    EXPECT_EQ(storedValues(), Json::object());
    EXPECT_EQ(prefs.getInt("MaxEverPlayedLevel", -1), -1);
}

TEST_F(PrefsTest, ReadingAValueAsTheOtherTypeGivesTheDefault) {
    Prefs prefs(path());
    prefs.setString("Language", "English");
    prefs.setInt("LastLevel", 4);

    // A key of the other type answers with the caller's default, just as a missing one does, so
    // hasKey is what tells the two apart.
    EXPECT_EQ(prefs.getInt("Language", 7), 7);
    EXPECT_EQ(prefs.getString("LastLevel", "none"), "none");
    EXPECT_TRUE(prefs.hasKey("Language"));
    EXPECT_TRUE(prefs.hasKey("LastLevel"));
}

TEST_F(PrefsTest, AnEmptyPathKeepsValuesInMemory) {
    // With no path there is no file to read or write, and the changes below must not be logged as
    // failed saves.
    Prefs prefs("");
    prefs.setInt("LastLevel", 4);
    prefs.setString("Language", "English");

    EXPECT_EQ(prefs.getInt("LastLevel"), 4);
    EXPECT_EQ(prefs.values(), Json({{"LastLevel", 4}, {"Language", "English"}}));
    EXPECT_TRUE(testing::loggedLines().empty());
}

TEST_F(PrefsTest, TextsThatAreNotUtf8AreRefusedAndTheFileStaysValid) {
    Prefs prefs(path());
    prefs.setString("Language", "English");

    // The literal is split because a hex escape takes in all the hex digits that follow, and the a
    // of "ais" is one. The byte E7 opens a three-byte UTF-8 sequence, which a plain letter can't
    // continue.
    prefs.setString("Language",
                    "Fran\xE7"
                    "ais");
    // Keys are checked as well as values, for both setters: FF never occurs in UTF-8, and C3 needs
    // a second byte that is missing here.
    prefs.setString("Bad\xFF", "x");
    prefs.setInt("Bad\xC3", 1);

    // One line for each of the three refused calls; the earlier text stays in memory and on disk.
    EXPECT_EQ(testing::loggedLines().size(), 3u);
    EXPECT_EQ(prefs.getString("Language"), "English");
    EXPECT_EQ(storedValues(), Json({{"Language", "English"}}));
}

struct DamagedFile {
    const char* name;
    std::string contents;
};

// Googletest finds this by argument-dependent lookup and uses it to show the parameter. Without
// it, the struct's raw bytes would be printed.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class DamagedFileTest : public PrefsTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsReportedKeptAsideAndReplacedByDefaults) {
    const std::string contents = GetParam().contents;
    writeFile(path(), contents);

    Prefs prefs(path());

    const std::vector<std::string> errors = testing::loggedLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path()), std::string::npos) << errors[0];
    EXPECT_EQ(prefs.values(), Json::object());
    EXPECT_EQ(prefs.getInt("LastLevel", 1), 1);
    // The damaged file was renamed, not copied, and opening wrote nothing in its place:
    // settings.json comes back with the first change below.
    EXPECT_EQ(fileNames(), std::vector<std::string>{"settings.json.damaged-1"});
    EXPECT_EQ(readFile(path() + ".damaged-1"), contents) << "kept aside byte for byte";

    prefs.setInt("LastLevel", 2);
    EXPECT_EQ(storedValues(), Json({{"LastLevel", 2}}));
    // Still the one line from opening: the write that followed had nothing to report.
    EXPECT_EQ(testing::loggedLines().size(), 1u);
}

// Builds balanced brackets, so depth 2 gives [[]]. The text is valid JSON and its depth is the
// sole difficulty: at 100,000 levels, code that recursed once per level could run out of stack,
// while parsing or while destroying the result.
std::string deeplyNestedArray(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A file counts as damaged as a whole unless it is one complete JSON object, so valid documents
// such as 3 or null are listed too. Numbers no double can hold, such as 1e400 against a largest
// double of about 1.8e308, also spoil the whole file, whereas the 1e30 among the bad entries
// further down costs just its own key.
INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedFileTest,
    ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"OnlySpaces", " \n\t "},
                      DamagedFile{"TruncatedInAText", R"({"LastLevel": 3, "Langu)"},
                      DamagedFile{"TruncatedAfterAValue", R"({"LastLevel": 3,)"},
                      DamagedFile{"Garbage", "LastLevel=3"},
                      DamagedFile{"ZeroBytes", std::string(16, '\0')},
                      DamagedFile{"NotUtf8",
                                  "{\"Language\": \"Fran\xE7"
                                  "ais\"}"},
                      DamagedFile{"TrailingGarbage", R"({"LastLevel": 3} x)"},
                      DamagedFile{"TwoObjects", R"({"LastLevel": 3}{"LastLevel": 4})"},
                      DamagedFile{"TopLevelArray", R"([{"LastLevel": 3}])"},
                      DamagedFile{"TopLevelNumber", "3"}, DamagedFile{"TopLevelText", R"("x")"},
                      DamagedFile{"TopLevelNull", "null"},
                      DamagedFile{"NumberTooLargeForADouble", R"({"LastLevel": 3, "x": 1e400})"},
                      DamagedFile{"NegativeNumberTooLarge", R"({"LastLevel": -1e999})"},
                      DamagedFile{"UnclosedDeepNesting", std::string(100000, '[')},
                      DamagedFile{"DeepNestingNotAnObject", deeplyNestedArray(100000)}),
    testing::CaseName());

TEST_F(PrefsTest, AKeptAsideFileIsNeverOverwritten) {
    writeFile(path(), "first damage");
    // The temporary opens the file, moves it aside and is gone by the end of the statement. The
    // braces matter: with parentheses the line would declare a function named path.
    Prefs{path()};
    // The first file has been moved away, so this creates a new one. Its damage must go to number
    // 2, as number 1 is taken.
    writeFile(path(), "second damage");
    Prefs{path()};

    EXPECT_EQ(readFile(path() + ".damaged-1"), "first damage");
    EXPECT_EQ(readFile(path() + ".damaged-2"), "second damage");
}

TEST_F(PrefsTest, AFolderInPlaceOfTheFileIsMovedAsideSoWritesWork) {
    // A file can't be renamed over a folder, so unless the folder were moved away no later save
    // could succeed.
    fs::create_directory(path());

    Prefs prefs(path());
    prefs.setInt("LastLevel", 2);

    EXPECT_EQ(testing::loggedLines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(path() + ".damaged-1"));
    EXPECT_EQ(storedValues(), Json({{"LastLevel", 2}}));
}

// While it lives, no file can be opened: the lowest free descriptor is above the limit.
class NoDescriptorsLeft {
  public:
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
    // limit again without special rights.
    NoDescriptorsLeft() {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        // dup returns the lowest free descriptor, which is closed again and used as the limit. If
        // 0 to 6 are open it gives 7, and a limit of 7 allows just 0 to 6. Descriptors already
        // open keep working.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = old_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoDescriptorsLeft() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    // A copy would put the old limit back when it was destroyed, while the original was still
    // meant to hold it down.
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

  private:
    rlimit old_{};
};

TEST_F(PrefsTest, AFileThatCannotBeReadNowIsLeftAsItIsAndNeverWrittenOver) {
    const std::string contents = R"({"LastLevel": 6, "MaxEverPlayedLevel": 8})";
    const struct {
        const char* what;
        std::function<std::unique_ptr<Prefs>()> open;
    } cases[] = {
        {"too many open files",
         [this] {
             // The guard covers the constructor of Prefs alone: the returned object is built
             // before the local is destroyed, so descriptors are available again when the test
             // carries on.
             const NoDescriptorsLeft none;
             return std::make_unique<Prefs>(path());
         }},
        {"not allowed to read it",
         [this] {
             const testing::NoReadPermission notAllowed(path());
             return std::make_unique<Prefs>(path());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path(), contents);
        // Both cases share one log, so it is cleared for the count below to belong to this case.
        Log::clearRecent();

        const std::unique_ptr<Prefs> prefs = c.open();
        // Readable again, yet the run plays on with the defaults it started with.
        prefs->setInt("LastLevel", 2);
        prefs->deleteAll();
        prefs->setInt("DifficultyLevel", 1);

        // One line covers the failed read and the three changes after it: the skipped saves add no
        // lines of their own.
        const std::vector<std::string> errors = testing::loggedLines();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(path()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("will not be saved until it can be read"), std::string::npos)
            << errors[0];
        EXPECT_EQ(prefs->getInt("DifficultyLevel"), 1) << "kept in memory";
        EXPECT_EQ(readFile(path()), contents) << "untouched";
        // An unreadable file isn't treated as a damaged one: it keeps its name and no copy appears
        // beside it.
        EXPECT_EQ(fileNames(), std::vector<std::string>{"settings.json"});
        EXPECT_EQ(Prefs(path()).getInt("MaxEverPlayedLevel"), 8) << "the next start reads it";
    }
}

TEST_F(PrefsTest, EveryStartNamesTheDamagedFilesKeptAside) {
    writeFile(path() + ".damaged-2", "x");
    writeFile(path() + ".damaged-10", "x");
    // This name and the next must stay out of the message: here the suffix isn't a number, and
    // there the prefix is another file's.
    writeFile(path() + ".damaged-old", "not ours");
    writeFile(folder_ / "achievements.json.damaged-1", "another file's");

    // Two starts show that the reminder comes back each time and isn't given once only. The change
    // inside the loop shows that saving adds no second one.
    for (int start = 0; start < 2; ++start) {
        Log::clearRecent();
        Prefs prefs(path());
        prefs.setInt("LastLevel", 2);

        std::vector<std::string> naming;
        for (const LogLine& line : Log::recent()) {
            if (line.text.find(".damaged-") != std::string::npos) {
                naming.push_back(line.text);
            }
        }
        ASSERT_EQ(naming.size(), 1u) << ::testing::PrintToString(naming);
        // Names are listed in text order, not by number: 10 comes before 2 because the character 1
        // sorts before 2.
        EXPECT_NE(naming[0].find(path() + ".damaged-10, " + path() + ".damaged-2"),
                  std::string::npos)
            << naming[0];
        EXPECT_EQ(naming[0].find("old"), std::string::npos) << naming[0];
        EXPECT_EQ(naming[0].find("achievements"), std::string::npos) << naming[0];
        EXPECT_TRUE(testing::loggedLines().empty()) << "an earlier damage is no new fault";
    }
}

struct BadEntry {
    const char* name;
    std::string json;
};

void PrintTo(const BadEntry& entry, std::ostream* out) {
    *out << entry.name;
}

class BadEntryTest : public PrefsTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadEntryTest, IsDroppedWhileTheOtherValuesAreKept) {
    // For the fraction this gives {"LastLevel": 4, "bad": 1.5, "Language": "English"}. The bad
    // entry stands between two good ones, so values on both sides of it have to survive.
    const std::string contents =
        R"({"LastLevel": 4, "bad": )" + GetParam().json + R"(, "Language": "English"})";
    writeFile(path(), contents);

    const Prefs prefs(path());

    const std::vector<std::string> errors = testing::loggedLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"bad\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(path()), std::string::npos) << errors[0];
    EXPECT_FALSE(prefs.hasKey("bad"));
    EXPECT_EQ(prefs.getInt("bad", -1), -1);
    EXPECT_EQ(prefs.getInt("LastLevel"), 4);
    EXPECT_EQ(prefs.getString("Language"), "English");
    EXPECT_EQ(readFile(path() + ".damaged-1"), contents) << "the original is kept, once";
    // Opening alone rewrote the file without the bad entry. That is why the second opening below
    // finds nothing to report and sets no second copy aside.
    EXPECT_EQ(storedValues(), prefs.values()) << "the file is cleaned at once";

    Log::clearRecent();
    EXPECT_EQ(Prefs(path()).values(), prefs.values());
    EXPECT_TRUE(testing::loggedLines().empty()) << "the next start is quiet";
    EXPECT_FALSE(fs::exists(path() + ".damaged-2"));
}

// An entry survives if it is a text or an integer that fits an int. The parser takes 2.0 for a
// floating-point number because of its point, so it is dropped although its value is whole. An
// integer too long for 64 bits becomes a floating-point number as well, and is dropped the same
// way.
INSTANTIATE_TEST_SUITE_P(
    Prefs, BadEntryTest,
    ::testing::Values(BadEntry{"Array", "[1, 2]"}, BadEntry{"Object", R"({"a": 1})"},
                      BadEntry{"Fraction", "1.5"}, BadEntry{"WholeNumberWithPoint", "2.0"},
                      BadEntry{"Huge", "1e30"}, BadEntry{"True", "true"}, BadEntry{"Null", "null"},
                      BadEntry{"AboveIntRange", "2147483648"},
                      BadEntry{"BelowIntRange", "-2147483649"},
                      BadEntry{"FarAboveIntRange", "99999999999"},
                      BadEntry{"FarBelowIntRange", "-99999999999"},
                      BadEntry{"BeyondSixtyFourBits", "123456789012345678901234567890"},
                      BadEntry{"DeeplyNested", deeplyNestedArray(100000)}),
    testing::CaseName());

TEST_F(PrefsTest, EachBadEntryHasItsOwnErrorLine) {
    // In a raw string the \n stays two characters, so it is JSON that turns it into a line break
    // inside the key. The log must show it escaped again, or one error would spread over two
    // lines.
    writeFile(path(), R"({"one": true, "LastLevel": 4, "two": [], "three\n": 0.5})");

    const Prefs prefs(path());

    const std::vector<std::string> errors = testing::loggedLines();
    ASSERT_EQ(errors.size(), 3u);
    // The lines come in the order of the sorted keys (one, three, two), not in the order of the
    // file, because the JSON object keeps its keys sorted.
    EXPECT_NE(errors[0].find("\"one\""), std::string::npos);
    EXPECT_NE(errors[1].find("\"three\\n\""), std::string::npos) << "escaped, one line";
    EXPECT_NE(errors[2].find("\"two\""), std::string::npos);
    EXPECT_EQ(prefs.values(), Json({{"LastLevel", 4}}));
}

TEST_F(PrefsTest, AFailedWriteIsOneErrorAndKeepsTheValueInMemory) {
    // The parent folder doesn't exist, so reading finds no file and saving can't create one.
    const std::string unreachable = (folder_ / "missing" / "settings.json").string();
    Prefs prefs(unreachable);

    prefs.setInt("LastLevel", 3);
    prefs.setString("Language", "English");

    const std::vector<std::string> errors = testing::loggedLines();
    // Two changes give two errors: after a failed write the next change tries again. Opening adds
    // none, as a file that isn't there is no error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(unreachable), std::string::npos) << errors[0];
    EXPECT_EQ(prefs.getInt("LastLevel"), 3);
    EXPECT_EQ(prefs.getString("Language"), "English");
}

// The browser keeps a copy of the settings: it must get exactly what reached the file, and
// nothing from a write that failed.
TEST_F(PrefsTest, TheSavedListenerGetsTheTextOfEachWriteThatReachedTheFile) {
    std::vector<std::string> saved;
    Prefs prefs(path());
    prefs.onSaved([&saved](const std::string& text) { saved.push_back(text); });
    prefs.setInt("LastLevel", 3);
    prefs.deleteKey("LastLevel");

    // The deletion counts as a write too, so the listener was called twice.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(Json::parse(saved[0]), Json({{"LastLevel", 3}}));
    EXPECT_EQ(saved[1], readFile(path()));

    // This second Prefs reports into the same vector, so a size that stays at 2 proves its failed
    // write called nobody.
    Prefs unreachable((folder_ / "missing" / "settings.json").string());
    unreachable.onSaved([&saved](const std::string& text) { saved.push_back(text); });
    unreachable.setInt("LastLevel", 3);
    EXPECT_EQ(saved.size(), 2u);
}

// Lowers the largest file this process may write, the way a full disk would stop a write
// half-way, and puts everything back afterwards.
class FileSizeLimit {
  public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. It is ignored before
    // the limit is lowered, so that a write fails with an error the code can handle.
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undone in reverse: the limit goes up first, so the signal's old handling is back only when
    // no write can run into the lowered limit.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    sighandler_t oldSignal_;
};

TEST_F(PrefsTest, AWriteCutOffHalfWayLeavesTheOldFileAndNoLeftovers) {
    Prefs prefs(path());
    prefs.setString("Language", "English");
    const std::string before = readFile(path());
    // The text takes 64 KiB and the limit is 4 KiB, so the write can start and then fails part of
    // the way through.
    const std::string large(64 * 1024, 'x');
    {
        // The block ends the limit right after the one write it is meant to cut off.
        const FileSizeLimit limit(4096);
        prefs.setString("Language", large);
    }

    EXPECT_EQ(testing::loggedLines().size(), 1u);
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(fileNames(), std::vector<std::string>{"settings.json"});
    // Memory and disk differ from here on: the new text is kept for this run, while the file still
    // holds the old one.
    EXPECT_EQ(prefs.getString("Language"), large);
}

TEST_F(PrefsTest, LeftoversOfInterruptedWritesAreRemovedAtStart) {
    // Only the first name is removed: it has this file's own prefix and six characters after the
    // dash. The second belongs to another file, the third has seven characters after the dash, and
    // the last is a damaged file kept aside.
    for (const char* name : {"settings.json.tmp-Ab3dE9", "other.json.tmp-Ab3dE9",
                             "settings.json.tmp-notours", "settings.json.damaged-1"}) {
        writeFile(folder_ / name, "x");
    }

    const Prefs prefs(path());

    EXPECT_EQ(fileNames(),
              (std::vector<std::string>{"other.json.tmp-Ab3dE9", "settings.json.damaged-1",
                                        "settings.json.tmp-notours"}));
}

// The keys the game keeps, each with the two values the writer below alternates.
struct GameKey {
    const char* key;
    int first;
    int second;
};
// No pair contains -1, which the kill test uses as its default, so a missing key can't pass for a
// stored value.
constexpr GameKey kGameKeys[] = {{"LastLevel", 1, 9},
                                 {"MaxEverPlayedLevel", 4, 9},
                                 {"DifficultyLevel", 0, 1},
                                 {"UseDynamicBackgrounds", 1, 0},
                                 {"EverShownToUser", 1, 0}};

// The stars, kept beside the settings in a file of their own.
constexpr const char* kStars[] = {"level1", "level2", "level3", "level4"};

// No batch is open, so each call is a write of its own: seven to the settings and five to the
// stars. A kill may fall between two of them and leave keys of both versions side by side, which
// is why the test accepts either value for each key.
void writeVersion(Prefs& prefs, Prefs& stars, const std::string& blob, bool second) {
    prefs.setString("blob", blob);
    for (const GameKey& k : kGameKeys) {
        prefs.setInt(k.key, second ? k.second : k.first);
    }
    prefs.setString("Language", second ? "English" : "Deutsch");
    stars.setString("blob", blob);
    for (const char* star : kStars) {
        stars.setInt(star, second ? 1 : 0);
    }
}

// Runs in a forked child until it is killed: alternates two large versions of the settings and
// the stars, with every key of the game written after each.
[[noreturn]] void writeUntilKilled(const std::string& path, const std::string& starsPath,
                                   const std::string& first, const std::string& second,
                                   int readyPipe) {
    // The child is a copy of the test runner, so nothing may unwind out of here into the test.
    // _exit ends it without running exit handlers or flushing buffers copied from the parent.
    try {
        Prefs prefs(path);
        Prefs stars(starsPath);
        // One full version is on disk before the ready byte is sent, so the parent can expect all
        // the keys in both files however early it kills.
        writeVersion(prefs, stars, first, false);
        const char ready = 1;
        if (::write(readyPipe, &ready, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            writeVersion(prefs, stars, second, true);
            writeVersion(prefs, stars, first, false);
        }
    } catch (...) {
        ::_exit(1);
    }
}

// Measures a write in this build, so that the kills can be spread over a few writes whatever the
// machine and the build type.
std::chrono::microseconds durationOfAWrite(Prefs& prefs, const std::string& value) {
    // The average of four writes evens out a single slow one.
    constexpr int kWrites = 4;
    const auto start = std::chrono::steady_clock::now();
    for (int write = 0; write < kWrites; ++write) {
        prefs.setString("blob", value);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed / kWrites);
}

TEST_F(PrefsTest, AWriterKilledAtAnyInstantLeavesTheOldOrTheNewFile) {
    const std::string first(32 * 1024, 'a');
    const std::string second(32 * 1024, 'b');
    Prefs setUp(path());
    const std::chrono::microseconds writeDuration = durationOfAWrite(setUp, first);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to three writes' time: with 200 microseconds per write, the delay runs from 0 to 600.
    // That reaches over the first few writes of the second version, the large blob being the very
    // first of them.
    std::uniform_int_distribution<std::int64_t> delayMicroseconds(0, 3 * writeDuration.count());
    // Measuring left this value in the file, so the first round is compared with what is really
    // there.
    std::string previous = first;
    int changes = 0;
    const std::string starsPath = (folder_ / "achievements.json").string();

    for (int round = 0; round < 100; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The call doesn't return, so the child never reaches the assertions below.
            writeUntilKilled(path(), starsPath, first, second, ready[1]);
        }
        char byte = 0;
        // Blocks until the child has written its first version; the random delay counts from
        // there.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);

        // A cut-off file makes the parser return a discarded value instead of throwing, and that
        // value fails the is_object check.
        const Json stored = storedValues();
        ASSERT_TRUE(stored.is_object()) << "round " << round;
        // Seven keys: blob and Language besides the five game keys.
        ASSERT_EQ(stored.size(), 2u + std::size(kGameKeys)) << "round " << round;
        const std::string blob = stored.value("blob", "");
        ASSERT_TRUE(blob == first || blob == second) << "round " << round;
        for (const GameKey& k : kGameKeys) {
            const int value = stored.value(k.key, -1);
            ASSERT_TRUE(value == k.first || value == k.second) << k.key << ", round " << round;
        }
        const std::string language = stored.value("Language", "");
        ASSERT_TRUE(language == "English" || language == "Deutsch") << "round " << round;
        const Json stars = Json::parse(readFile(starsPath), nullptr, false);
        ASSERT_TRUE(stars.is_object()) << "round " << round;
        // Five keys: blob and the four stars.
        ASSERT_EQ(stars.size(), 1u + std::size(kStars)) << "round " << round;
        const std::string starsBlob = stars.value("blob", "");
        ASSERT_TRUE(starsBlob == first || starsBlob == second) << "round " << round;
        for (const char* star : kStars) {
            const int value = stars.value(star, -1);
            ASSERT_TRUE(value == 0 || value == 1) << star << ", round " << round;
        }
        // Adds 1 when this round ended with another blob than the round before. If the total
        // stayed 0, no new blob was ever seen on disk and the rounds would have proved little.
        changes += blob != previous;
        previous = blob;
    }

    EXPECT_GT(changes, 0) << "the kills never landed after a completed write";
    Log::clearRecent();
    // Opening both files also clears what the last killed write may have left behind, so this and
    // the next line must come before the list of names is checked.
    EXPECT_EQ(Prefs(path()).getString("blob"), previous);
    EXPECT_TRUE(Prefs(starsPath).hasKey("blob"));
    EXPECT_TRUE(testing::loggedLines().empty());
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"achievements.json", "settings.json"}));
}

}  // namespace
}  // namespace tam
