#include "game/app/GameSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

constexpr const char* kDifficulty = "DifficultyLevel";
constexpr const char* kDynamicBackgrounds = "UseDynamicBackgrounds";
constexpr const char* kEverShown = "EverShownToUser";

}  // namespace

std::unique_ptr<GameSettings> GameSettings::instance_;

GameSettings& GameSettings::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<GameSettings>(Engine::current().prefs());
    }
    return *instance_;
}

void GameSettings::resetRun() {
    instance_.reset();
}

GameSettings::GameSettings(const Prefs& prefs) {
    const int difficulty = prefs.getInt(kDifficulty, 0);
    if (difficulty != static_cast<int>(Difficulty::Easy) &&
        difficulty != static_cast<int>(Difficulty::Normal)) {
        Log::info("stored settings: \"DifficultyLevel\" " + std::to_string(difficulty) +
                  " is neither easy (0) nor normal (1); it is kept and plays as normal");
    }
    difficulty_ = static_cast<Difficulty>(difficulty);
    useDynamicBackgrounds_ = prefs.getInt(kDynamicBackgrounds, 1) == 1;
    everShownToUser_ = prefs.getInt(kEverShown, 1) == 1;
}

void GameSettings::SetDifficultyLevel(Difficulty value) {
    difficulty_ = value;
    save();
}

void GameSettings::SetUseDynamicBackgrounds(bool value) {
    useDynamicBackgrounds_ = value;
    save();
}

void GameSettings::SetEverShownToUser(bool value) {
    everShownToUser_ = value;
    save();
}

void GameSettings::save() {
    Prefs& prefs = Engine::current().prefs();
    prefs.setInt(kDifficulty, static_cast<int>(difficulty_));
    prefs.setInt(kDynamicBackgrounds, useDynamicBackgrounds_ ? 1 : 0);
    prefs.setInt(kEverShown, everShownToUser_ ? 1 : 0);
}

}  // namespace tam
