/*
 * Checks what ReleaseConfig::load() leaves in the static ad identifiers of AdsController. A good
 * file replaces them, while a damaged one leaves them alone and is reported through the log. The
 * fixture puts known identifiers in place and empties the log before each test, so both the values
 * and the number of errors can be compared exactly.
 */
#include "game/app/ReleaseConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/GameStatics.h"
#include "game/services/AdsController.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// Counts errors among the recent log lines, so the result is right only if the log was cleared
// beforehand, as SetUp() does.
int errorCount() {
    int errors = 0;
    for (const LogLine& line : Log::recent()) {
        errors += line.level == LogLevel::Error ? 1 : 0;
    }
    return errors;
}

// Each case starts from identifiers of its own and leaves the built-in ones behind.
class ReleaseConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Several cases provoke errors on purpose; they are still recorded for errorCount() but
        // kept off the console until TearDown().
        Log::setStderr(false);
        Log::clearRecent();
        AdsController::BannerAdUnitId = "built-in-banner";
        AdsController::InterstitialAdUnitId = "built-in-interstitial";
        AdsController::TestDeviceId = "built-in-device";
    }
    void TearDown() override {
        GameStatics::reset();
        Log::setStderr(true);
    }

    testing::TempFolder folder_;
};

TEST_F(ReleaseConfigTest, ReadsTheAdIdentifiers) {
    ReleaseConfig::load(folder_.write(
        "release.json",
        R"({"ads": {"bannerAdUnitId": "b", "interstitialAdUnitId": "i", "testDeviceId": "d"}})"));
    EXPECT_EQ(AdsController::BannerAdUnitId, "b");
    EXPECT_EQ(AdsController::InterstitialAdUnitId, "i");
    EXPECT_EQ(AdsController::TestDeviceId, "d");
    EXPECT_EQ(errorCount(), 0);
}

struct DamagedCase {
    const char* name;
    const char* contents;  // nullptr: no file at all
    int errors;
};

class DamagedReleaseConfig : public ReleaseConfigTest,
                             public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedReleaseConfig, KeepsTheBuiltInValues) {
    const DamagedCase& c = GetParam();
    // A null pointer yields a path that was never written, while an empty string still creates a
    // file with nothing in it, so "Missing" and "Empty" are different failures.
    const std::string file =
        c.contents ? folder_.write("release.json", c.contents) : folder_.file("missing.json");
    ReleaseConfig::load(file);
    EXPECT_EQ(AdsController::BannerAdUnitId, "built-in-banner");
    EXPECT_EQ(AdsController::InterstitialAdUnitId, "built-in-interstitial");
    EXPECT_EQ(AdsController::TestDeviceId, "built-in-device");
    EXPECT_EQ(errorCount(), c.errors);
}

// A file that cannot be used as a whole costs one error, but inside a usable "ads" object each bad
// identifier is reported separately: a number, an empty string and a null make 3. Leaving out the
// section is allowed and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    ReleaseConfig, DamagedReleaseConfig,
    ::testing::Values(DamagedCase{"Missing", nullptr, 1}, DamagedCase{"Empty", "", 1},
                      DamagedCase{"Garbage", "{\"ads\": ", 1},
                      DamagedCase{"NotAnObject", "[1, 2]", 1},
                      DamagedCase{"AdsNotAnObject", R"({"ads": "x"})", 1},
                      DamagedCase{"NoAdsSection", R"({"other": 1})", 0},
                      DamagedCase{"WrongTypes",
                                  R"({"ads": {"bannerAdUnitId": 7, "interstitialAdUnitId": "",
                                      "testDeviceId": null}})",
                                  3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReleaseConfigTest, TheShippedFileLoadsCleanly) {
    ReleaseConfig::load(ReleaseConfig::fileFor(TAMBOREL_ASSETS_DIR));
    EXPECT_EQ(errorCount(), 0);
    // Needed beside the error count, because a file without an "ads" section would also load with
    // no errors.
    EXPECT_NE(AdsController::BannerAdUnitId, "built-in-banner");
}

}  // namespace
}  // namespace tam
