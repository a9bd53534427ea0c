/*
 * Replaces the ad identifiers held in AdsController's static members with the texts a JSON file
 * gives for them. load reads and parses the file, then hands each key to readText, which assigns
 * only a usable text, so one bad key does not stop the others.
 */
#include "game/app/ReleaseConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "game/services/AdsController.h"

namespace tam {
namespace {

using Json = nlohmann::json;

void readText(const Json& section, const char* key, std::string& value, const std::string& file) {
    if (!section.contains(key)) {
        return;
    }
    // The type is tested first, because get<std::string>() throws on a value that is not a string.
    if (!section[key].is_string() || section[key].get<std::string>().empty()) {
        Log::error(file + ": ads." + key + " must be a non-empty text; the built-in value is kept");
        return;
    }
    value = section[key].get<std::string>();
}

}  // namespace

// For "game/assets" this gives "game/assets/../config/release.json".
std::string ReleaseConfig::fileFor(const std::string& assetsDir) {
    return assetsDir + "/../config/release.json";
}

void ReleaseConfig::load(const std::string& file) {
    std::string problem;
    const std::optional<std::string> text = FileReader::read(file, problem);
    if (!text) {
        Log::error(file + ": release configuration cannot be read (" + problem +
                   "); built-in values are used");
        return;
    }
    // With exceptions off, malformed text parses to a discarded value, which is no object and so
    // ends in the branch below.
    const Json config = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!config.is_object()) {
        Log::error(file + ": release configuration is not a JSON object; built-in values are used");
        return;
    }
    if (!config.contains("ads")) {
        return;
    }
    const Json& ads = config["ads"];
    if (!ads.is_object()) {
        Log::error(file + ": ads must be an object; built-in values are used");
        return;
    }
    readText(ads, "bannerAdUnitId", AdsController::BannerAdUnitId, file);
    readText(ads, "interstitialAdUnitId", AdsController::InterstitialAdUnitId, file);
    readText(ads, "testDeviceId", AdsController::TestDeviceId, file);
}

}  // namespace tam
