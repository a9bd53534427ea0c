/*
 * Loads release values from JSON files and checks which ones come from the file, which stay built
 * in and how many error lines the load logs. The cases write a file into a temporary folder, or
 * name one that is not there, and pass its path to ReleaseConfig::load. The result is compared
 * with literals or with a default-constructed ReleaseValues, which holds the built-in values.
 * Errors are counted from the recent log, which the fixture clears before each test, so a count
 * covers one test only.
 */
#include "game/app/ReleaseConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

int errorCount() {
    int errors = 0;
    for (const LogLine& line : Log::recent()) {
        errors += line.level == LogLevel::Error ? 1 : 0;
    }
    return errors;
}

// The damaged cases log errors on purpose, so stderr is off while a test runs and on again
// afterwards; the count relies on Log::recent() alone.
class ReleaseConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
    }
    void TearDown() override { Log::setStderr(true); }

    testing::TempFolder folder_;
};

TEST_F(ReleaseConfigTest, ReadsEveryValue) {
    const ReleaseValues values = ReleaseConfig::load(folder_.write("release.json", R"({
        "ads": {"bannerAdUnitId": "b", "interstitialAdUnitId": "i", "testDeviceId": "d"},
        "stores": {"googleDeveloperPage": "g", "googleAppPagePrefix": "ga",
                   "slideMeDeveloperPage": "s", "slideMeAppPagePrefix": "sa"},
        "achievements": {"1": "one", "4": "four"},
        "share": {"storeAddress": "page"}})"));
    EXPECT_EQ(values.ads.bannerAdUnitId, "b");
    EXPECT_EQ(values.ads.interstitialAdUnitId, "i");
    EXPECT_EQ(values.ads.testDeviceId, "d");
    EXPECT_EQ(values.stores.googleDeveloperPage, "g");
    EXPECT_EQ(values.stores.googleAppPagePrefix, "ga");
    EXPECT_EQ(values.stores.slideMeDeveloperPage, "s");
    EXPECT_EQ(values.stores.slideMeAppPagePrefix, "sa");
    EXPECT_EQ(values.achievements.at(1), "one");
    // Level 2 is not in the file, so its built-in entry must survive: the section is merged level
    // by level, not replaced as a whole.
    EXPECT_EQ(values.achievements.at(2), ReleaseValues{}.achievements.at(2));
    EXPECT_EQ(values.achievements.at(4), "four");
    EXPECT_EQ(values.shareStoreAddress, "page");
    EXPECT_EQ(errorCount(), 0);
}

struct DamagedCase {
    const char* name;
    const char* contents;  // nullptr: no file at all
    int errors;
};

class DamagedReleaseConfig : public ReleaseConfigTest,
                             public ::testing::WithParamInterface<DamagedCase> {};

// Whatever is wrong, every value stays the built-in one and play goes on.
TEST_P(DamagedReleaseConfig, KeepsTheBuiltInValues) {
    const DamagedCase& c = GetParam();
    // A null and an empty string are different cases: null leads to a path that was never written,
    // "" to a file with no content.
    const std::string file =
        c.contents ? folder_.write("release.json", c.contents) : folder_.file("missing.json");
    const ReleaseValues values = ReleaseConfig::load(file);
    const ReleaseValues builtIn;
    EXPECT_EQ(values.ads.bannerAdUnitId, builtIn.ads.bannerAdUnitId);
    EXPECT_EQ(values.ads.interstitialAdUnitId, builtIn.ads.interstitialAdUnitId);
    EXPECT_EQ(values.ads.testDeviceId, builtIn.ads.testDeviceId);
    EXPECT_EQ(values.stores.googleDeveloperPage, builtIn.stores.googleDeveloperPage);
    EXPECT_EQ(values.achievements, builtIn.achievements);
    EXPECT_EQ(values.shareStoreAddress, builtIn.shareStoreAddress);
    EXPECT_EQ(errorCount(), c.errors);
}

// A missing section is no error, a section of the wrong type is one, and inside a section each bad
// value counts by itself. WrongTypes has a number, an empty text and a null, so 3; the achievement
// keys "5", "01" and "" also give 3, so "01" is not taken for level 1.
INSTANTIATE_TEST_SUITE_P(
    ReleaseConfig, DamagedReleaseConfig,
    ::testing::Values(DamagedCase{"Missing", nullptr, 1}, DamagedCase{"Empty", "", 1},
                      DamagedCase{"Garbage", "{\"ads\": ", 1},
                      DamagedCase{"NotAnObject", "[1, 2]", 1},
                      DamagedCase{"AdsNotAnObject", R"({"ads": "x"})", 1},
                      DamagedCase{"NoSections", R"({"other": 1})", 0},
                      DamagedCase{"WrongTypes",
                                  R"({"ads": {"bannerAdUnitId": 7, "interstitialAdUnitId": "",
                                      "testDeviceId": null}})",
                                  3},
                      DamagedCase{"StoreNotText", R"({"stores": {"googleDeveloperPage": []}})", 1},
                      DamagedCase{"UnknownAchievementLevel",
                                  R"({"achievements": {"5": "x", "01": "y", "": "z"}})", 3},
                      DamagedCase{"ShareNotAnObject", R"({"share": "page"})", 1}),
    testing::CaseName());

// Ties the file in the assets folder to the defaults in the code: changing one of the compared
// values in only one of the two places fails here.
TEST_F(ReleaseConfigTest, TheShippedFileHoldsTheBuiltInValues) {
    const ReleaseValues shipped = ReleaseConfig::load(ReleaseConfig::fileFor(TAMBOREL_ASSETS_DIR));
    const ReleaseValues builtIn;
    EXPECT_EQ(errorCount(), 0);
    EXPECT_EQ(shipped.ads.bannerAdUnitId, builtIn.ads.bannerAdUnitId);
    EXPECT_EQ(shipped.stores.googleAppPagePrefix, builtIn.stores.googleAppPagePrefix);
    EXPECT_EQ(shipped.achievements, builtIn.achievements);
    EXPECT_EQ(shipped.shareStoreAddress, builtIn.shareStoreAddress);
}

}  // namespace
}  // namespace tam
