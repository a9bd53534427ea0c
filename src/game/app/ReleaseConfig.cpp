/*
 * Starts from the built-in release values and lets a JSON file replace them one by one. load()
 * parses the text and looks up each section, and every value then goes through readText, which
 * accepts only a non-empty string. Problems are logged rather than passed to the caller, who gets
 * a full set of values whatever the file holds.
 */
#include "game/app/ReleaseConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/FileReader.h"

namespace tam {
namespace {

using Json = nlohmann::json;

// The named section of the file, or none (logged when it is there but not an object).
const Json* section(const Json& config, const char* name, const std::string& file) {
    // Comes before the lookup because operator[] on a constant object must not be given a key it
    // lacks. An absent section logs nothing.
    if (!config.contains(name)) {
        return nullptr;
    }
    if (!config[name].is_object()) {
        Log::error(file + ": " + name + " must be an object; its built-in values are kept");
        return nullptr;
    }
    return &config[name];
}

// Leaves value untouched for a missing key, silently, and for a wrong one, with an error; where is
// only a prefix for that message.
void readText(const Json& in, const std::string& where, const char* key, std::string& value,
              const std::string& file) {
    if (!in.contains(key)) {
        return;
    }
    if (!in[key].is_string() || in[key].get<std::string>().empty()) {
        Log::error(file + ": " + where + key +
                   " must be a non-empty text; the built-in value is kept");
        return;
    }
    value = in[key].get<std::string>();
}

void readAds(const Json& ads, ReleaseValues::Ads& values, const std::string& file) {
    readText(ads, "ads.", "bannerAdUnitId", values.bannerAdUnitId, file);
    readText(ads, "ads.", "interstitialAdUnitId", values.interstitialAdUnitId, file);
    readText(ads, "ads.", "testDeviceId", values.testDeviceId, file);
}

void readStores(const Json& stores, ReleaseValues::Stores& values, const std::string& file) {
    readText(stores, "stores.", "googleDeveloperPage", values.googleDeveloperPage, file);
    readText(stores, "stores.", "googleAppPagePrefix", values.googleAppPagePrefix, file);
    readText(stores, "stores.", "slideMeDeveloperPage", values.slideMeDeveloperPage, file);
    readText(stores, "stores.", "slideMeAppPagePrefix", values.slideMeAppPagePrefix, file);
}

// {"1": "id", ...}: only the levels already known take a new identifier, so that a typing
// error in a level number cannot invent an achievement the game service does not have.
void readAchievements(const Json& achievements, std::map<int, std::string>& values,
                      const std::string& file) {
    // Asks for each known level by its number as text, so with levels 1 to 4 a key "5" is never
    // read.
    for (auto& [level, id] : values) {
        readText(achievements, "achievements.", std::to_string(level).c_str(), id, file);
    }
    // Only reports the keys passed over above. Turning the number back into text catches odd
    // spellings: "02" gives 2, a known level, but 2 is written "2", so the key is reported; "abc"
    // gives 0, which is no level.
    for (const auto& [key, value] : achievements.items()) {
        if (key.empty() || !values.contains(std::atoi(key.c_str())) ||
            std::to_string(std::atoi(key.c_str())) != key) {
            Log::error(file + ": achievements." + key + " is not one of the levels 1 to " +
                       std::to_string(values.size()) + "; it is left out");
        }
    }
}

}  // namespace

std::string ReleaseConfig::fileFor(const std::string& assetsDir) {
    // Steps out of the assets folder, so game/assets leads to game/config/release.json.
    return assetsDir + "/../config/release.json";
}

ReleaseValues ReleaseConfig::load(const std::string& file) {
    ReleaseValues values;
    std::string problem;
    const std::optional<std::string> text = FileReader::read(file, problem);
    if (!text) {
        Log::error(file + ": release configuration cannot be read (" + problem +
                   "); built-in values are used");
        return values;
    }
    // Without exceptions, broken text yields a discarded value, which is not an object, so the
    // check below covers it along with a file holding, say, an array.
    const Json config = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!config.is_object()) {
        Log::error(file + ": release configuration is not a JSON object; built-in values are used");
        return values;
    }
    if (const Json* ads = section(config, "ads", file)) {
        readAds(*ads, values.ads, file);
    }
    if (const Json* stores = section(config, "stores", file)) {
        readStores(*stores, values.stores, file);
    }
    if (const Json* achievements = section(config, "achievements", file)) {
        readAchievements(*achievements, values.achievements, file);
    }
    if (const Json* share = section(config, "share", file)) {
        readText(*share, "share.", "storeAddress", values.shareStoreAddress, file);
    }
    return values;
}

}  // namespace tam
