#include "game/app/GameProgress.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"

namespace tam {
namespace {

constexpr const char* kLastLevel = "LastLevel";
constexpr const char* kMaxEverPlayedLevel = "MaxEverPlayedLevel";
constexpr const char* kSolvedLevels = "SolvedLevels";

// The stored level under `key`, `absent` when there is none; a value that names no level
// (text, zero or below) is 1, so that continuing always starts a real level.
int storedLevel(const Prefs& prefs, const char* key, int absent) {
    if (!prefs.hasKey(key)) {
        return absent;
    }
    if (const std::optional<long long> value = prefs.findInteger(key);
        value && *value >= 1 && *value <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*value);
    }
    Log::error("stored settings: \"" + std::string(key) + "\" is " + prefs.storedText(key) +
               ", which is not a level; level 1 is used");
    return 1;
}

// The solved levels stored under "SolvedLevels": bits 1 to MostLevels. Anything else was not
// written by the game, so no star is trusted from it.
unsigned storedSolved(const Prefs& prefs) {
    if (!prefs.hasKey(kSolvedLevels)) {
        return 0;
    }
    const auto& value = prefs.values()[kSolvedLevels];
    constexpr long long kAllLevels = (1LL << (GameProgress::MostLevels + 1)) - 2;
    if (value.is_number_integer() && value.get<long long>() >= 0 &&
        (value.get<long long>() & ~kAllLevels) == 0) {
        return static_cast<unsigned>(value.get<long long>());
    }
    Log::error("stored settings: \"" + std::string(kSolvedLevels) + "\" is " + value.dump() +
               ", which is not a set of solved levels; no level shows a star");
    return 0;
}

bool isLevel(int level) {
    return level >= 1 && level <= GameProgress::MostLevels;
}

}  // namespace

GameProgress::GameProgress(Prefs& prefs) : prefs_(&prefs) {
    LastLevel = storedLevel(prefs, kLastLevel, 1);
    MaxEverPlayedLevel = storedLevel(prefs, kMaxEverPlayedLevel, LastLevel);
    SolvedLevels = storedSolved(prefs);
}

bool GameProgress::IsSolved(int level) const {
    return isLevel(level) && (SolvedLevels & (1u << level)) != 0;
}

void GameProgress::SaveSolved(int level) {
    if (!isLevel(level) || IsSolved(level)) {
        return;
    }
    SolvedLevels |= 1u << level;
    prefs_->setInt(kSolvedLevels, static_cast<int>(SolvedLevels));
}

void GameProgress::SaveLastLevel(int level) {
    LastLevel = level;
    prefs_->setInt(kLastLevel, level);
    if (MaxEverPlayedLevel < LastLevel) {
        SaveMaxEverPlayedLevel(LastLevel);
    }
}

void GameProgress::SaveMaxEverPlayedLevel(int level) {
    MaxEverPlayedLevel = level;
    prefs_->setInt(kMaxEverPlayedLevel, level);
}

}  // namespace tam
