/*
 * Tests how resource names become files in an assets folder and which names are refused. Each test
 * has a temporary folder, made and removed by the fixture, and reads the outcome from the returned
 * value and the log.
 */
#include "engine/media/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"

namespace tam::test {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own with one real sound and one file that only pretends to be one.
class ResourcesFolder : public ::testing::Test {
  protected:
    ResourcesFolder() {
        Log::setStderr(false);
        Log::clearRecent();
        // mkdtemp writes the folder's final name over the X characters, so it needs a string it
        // may change.
        std::string pattern = (fs::temp_directory_path() / "tamborel-assets-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        fs::create_directories(dir_ / "sounds");
        // The length is given because the header contains zero bytes, which would otherwise end
        // the string early. With the 28 zeros it makes 44 bytes.
        std::ofstream(dir_ / "sounds" / "Buzzer.wav", std::ios::binary)
            << std::string("RIFF\x24\0\0\0WAVEfmt ", 16) << std::string(28, '\0');
        std::ofstream(dir_ / "sounds" / "Fake.wav") << "not a sound at all";
    }
    ~ResourcesFolder() override {
        fs::remove_all(dir_);
        Log::setStderr(true);
    }
    std::string lastError() const { return Log::recent().empty() ? "" : Log::recent().back().text; }

    fs::path dir_;
};

TEST_F(ResourcesFolder, SoundsAreFoundByPathAndRememberedMissingOrNot) {
    Resources resources(dir_.string());
    const AudioClip* buzzer = resources.loadSound("Sounds/Buzzer");
    ASSERT_NE(buzzer, nullptr);
    EXPECT_EQ(buzzer->name, "Buzzer");
    // The same pointer shows that the sound was kept and not loaded again.
    EXPECT_EQ(resources.loadSound("Sounds/Buzzer"), buzzer);

    const struct {
        const char* path;
        const char* error;
    } missing[] = {
        {"Sounds/Heartbeat", "sound resource Sounds/Heartbeat not found"},
        {"Sounds/Fake", "resource Sounds/Fake is not a sound"},
        {"Images/bulb", "resource Images/bulb is not a sound"},
        {"Sounds/../secret",
         "refused resource name \"../secret\": it must be a plain name inside assets"},
    };
    for (const auto& m : missing) {
        Log::clearRecent();
        EXPECT_EQ(resources.loadSound(m.path), nullptr) << m.path;
        EXPECT_EQ(lastError(), m.error) << m.path;
        // Emptied between the two loads, so a log that stays empty proves the failure was
        // remembered.
        Log::clearRecent();
        resources.loadSound(m.path);
        EXPECT_TRUE(Log::recent().empty()) << m.path << ": reported once";
    }
}

TEST_F(ResourcesFolder, OnlyPlainNamesInsideTheAssetsFolderAreAccepted) {
    // Refused are empty names and parts, dots as a part, absolute paths, backslashes and colons.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"battery", true}, {"ui/button", true},    {"", false},     {"/etc/passwd", false},
        {"..", false},     {"a/../../b", false},   {"a//b", false}, {"a/", false},
        {"./a", false},    {"C:\\windows", false}, {"a\\b", false}, {"c:drive", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::isSafeName(c.name), c.safe) << '"' << c.name << '"';
    }
    Resources resources(dir_.string());
    // No images folder exists here: a path is built without looking for the file, while an unsafe
    // name gives an empty string.
    EXPECT_EQ(resources.imageFile("battery"), dir_.string() + "/images/battery.svg");
    EXPECT_EQ(resources.prefabFile("../scenes/x"), "");
    EXPECT_EQ(resources.sceneFile("Scene1"), dir_.string() + "/scenes/Scene1.json");
}

}  // namespace
}  // namespace tam::test
