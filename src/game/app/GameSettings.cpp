/*
 * Holds the three settings in memory, so reading one never goes to the store, while each setter
 * changes its field and then has save() write all three.
 */
#include "game/app/GameSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

constexpr const char* kDifficulty = "DifficultyLevel";
constexpr const char* kEverShown = "EverShownToUser";

}  // namespace

GameSettings& GameSettings::Instance() {
    return Engine::current().service<GameSettings>();
}

GameSettings::GameSettings(Engine& session) : GameSettings(session.prefs()) {}

GameSettings::GameSettings(Prefs& prefs) : prefs_(prefs) {
    const int difficulty = prefs.getInt(kDifficulty, 0);
    if (difficulty != static_cast<int>(Difficulty::Easy) &&
        difficulty != static_cast<int>(Difficulty::Normal)) {
        Log::info("stored settings: \"DifficultyLevel\" " + std::to_string(difficulty) +
                  " is neither easy (0) nor normal (1); it is kept and plays as normal");
    }
    // The cast keeps an unknown number such as 5, and the next save writes 5 back.
    difficulty_ = static_cast<Difficulty>(difficulty);
    // A missing key counts as on, but of stored numbers only 1 does: 2 reads as off and becomes 0
    // at the next save.
    useDynamicBackgrounds_ = prefs.getInt(DynamicBackgroundsKey, 1) == 1;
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
    // Has to live until the end of save(), so that the three changes reach the file as one write.
    const Prefs::Batch oneWrite(prefs_);
    prefs_.setInt(kDifficulty, static_cast<int>(difficulty_));
    prefs_.setInt(DynamicBackgroundsKey, useDynamicBackgrounds_ ? 1 : 0);
    prefs_.setInt(kEverShown, everShownToUser_ ? 1 : 0);
}

}  // namespace tam
