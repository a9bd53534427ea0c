#include "game/app/GameProgress.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

constexpr const char* kLastLevel = "LastLevel";
constexpr const char* kMaxEverPlayedLevel = "MaxEverPlayedLevel";

// The stored level under `key`, `absent` when there is none; a value that names no level
// (text, zero or below) is 1, so that continuing always starts a real level.
int storedLevel(const Prefs& prefs, const char* key, int absent) {
    if (!prefs.hasKey(key)) {
        return absent;
    }
    const auto& value = prefs.values()[key];
    if (value.is_number_integer() && value.get<long long>() >= 1 &&
        value.get<long long>() <= std::numeric_limits<int>::max()) {
        return value.get<int>();
    }
    Log::error("stored settings: \"" + std::string(key) + "\" is " + value.dump() +
               ", which is not a level; level 1 is used");
    return 1;
}

}  // namespace

GameProgress::GameProgress(const Prefs& prefs) {
    LastLevel = storedLevel(prefs, kLastLevel, 1);
    MaxEverPlayedLevel = storedLevel(prefs, kMaxEverPlayedLevel, LastLevel);
}

void GameProgress::SaveLastLevel(int level) {
    LastLevel = level;
    Engine::current().prefs().setInt(kLastLevel, level);
    if (MaxEverPlayedLevel < LastLevel) {
        SaveMaxEverPlayedLevel(LastLevel);
    }
}

void GameProgress::SaveMaxEverPlayedLevel(int level) {
    MaxEverPlayedLevel = level;
    Engine::current().prefs().setInt(kMaxEverPlayedLevel, level);
}

}  // namespace tam
