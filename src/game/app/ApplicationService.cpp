/*
 * Carries the player from scene to scene and keeps the progress in step. Continuing, reloading and
 * going on to the next level all end in LoadLevel, which requests the scene, stores the level and
 * lets time run; a level scene reached another way reports through LevelStarted. Release values
 * live in a static copy that outlasts sessions and is taken by each service as it is made.
 */
#include "game/app/ApplicationService.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

constexpr const char* kLanguage = "Language";

}  // namespace

ReleaseValues ApplicationService::release_;

ApplicationService& ApplicationService::Instance() {
    return Engine::current().service<ApplicationService>();
}

std::vector<std::string> ApplicationService::BuildList() {
    std::vector<std::string> names{std::string(MainMenuName)};
    for (int level = 1; level <= NumberOfLevels; ++level) {
        names.push_back(std::string(LevelCoreName) + std::to_string(level));
    }
    return names;
}

// The static copy serves sessions still to come; a running one gets the values at once, while its
// ShopName stays as it was.
void ApplicationService::useRelease(ReleaseValues values) {
    release_ = std::move(values);
    if (Engine::exists()) {
        Instance().Release.values = release_;
    }
}

ApplicationService::ApplicationService(Engine& session) : Progress(session.prefs()) {
    Release.values = release_;
    Release.ShopName = Shop::Google;
    // Corrected in memory only: a stored 12 becomes 9 here, and the store keeps 12 until
    // SaveLastLevel next writes.
    if (Progress.LastLevel > NumberOfLevels) {
        Log::info("the stored last level " + std::to_string(Progress.LastLevel) +
                  " is beyond the last level; continuing plays level " +
                  std::to_string(NumberOfLevels));
        Progress.LastLevel = NumberOfLevels;
    }
}

void ApplicationService::LoadLevel(int level) {
    Engine::current().scenes().LoadScene(std::string(LevelCoreName) + std::to_string(level));
    // Set before LevelLoading is raised, so its handlers already see the new level and a game that
    // is no longer paused.
    Progress.CurrentLevel = level;
    Progress.SaveLastLevel(level);
    Resume();
    if (LevelLoading.hasHandlers()) {
        LevelLoading.raise(*this, LevelArgs{level});
    }
}

void ApplicationService::LevelStarted(int level) {
    Progress.CurrentLevel = level;
    // Only a real level is worth continuing; one reached through LoadLevel is stored already,
    // and the file is not written twice.
    const bool isLevel = level >= 1 && level <= NumberOfLevels;
    // The highest level is compared too, as the store can hold a last level of 5 with a highest of
    // 3; saving 5 again raises it.
    if (isLevel && (Progress.LastLevel != level || Progress.MaxEverPlayedLevel < level)) {
        Progress.SaveLastLevel(level);
    }
}

void ApplicationService::ContinueGame() {
    if (Progress.LastLevel > NumberOfLevels) {
        Progress.LastLevel = NumberOfLevels;
    }
    LoadLevel(Progress.LastLevel);
}

// There is no level after the last: from there the way on is home, and nothing past the last
// level is ever stored.
void ApplicationService::LoadNextLevel() {
    if (Progress.CurrentLevel >= NumberOfLevels) {
        ShowMainMenu();
        return;
    }
    LoadLevel(Progress.CurrentLevel + 1);
}

void ApplicationService::ReloadLevel() {
    LoadLevel(Progress.CurrentLevel);
    Resume();
}

void ApplicationService::ShowMainMenu() {
    Engine::current().scenes().LoadScene(MainMenuName);
}

void ApplicationService::ShowWorkshop() {
    Engine::current().scenes().LoadScene(WorkshopName);
}

// Pauses are not counted: one Resume ends any number of them.
void ApplicationService::Pause() {
    Engine::current().time().timeScale = 0;
    GamePaused = true;
}

void ApplicationService::Resume() {
    Engine::current().time().timeScale = 1;
    GamePaused = false;
}

int ApplicationService::GetLevelNumberFromName() const {
    const Scene* scene = Engine::current().scene();
    if (!scene) {
        return 0;
    }
    std::string rest = scene->name();
    // Scene7 leaves 7, while MainMenu has no leading digit, so from_chars leaves number at 0.
    for (auto at = rest.find(LevelCoreName); at != std::string::npos;
         at = rest.find(LevelCoreName)) {
        rest.erase(at, LevelCoreName.size());
    }
    int number = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), number);
    return number;
}

void ApplicationService::SaveLanguage(std::string_view language) {
    Engine::current().prefs().setString(kLanguage, language);
}

std::string ApplicationService::LoadLanguage() {
    return Engine::current().prefs().getString(kLanguage, "");
}

}  // namespace tam
