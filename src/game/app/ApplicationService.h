#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "game/app/GameProgress.h"
#include "game/app/ReleaseInfo.h"

namespace tam {

class Engine;

// The game's service of one session: the player's progress, the release, the paused flag,
// and level loading. Level n is the scene "Scene" + n at build position n; the main menu is
// "MainMenu" at position 0. Made on first use with the session's stored settings.
class ApplicationService {
  public:
    // The running session's service.
    static ApplicationService& Instance();
    // The release values of the whole process, which every session's service takes (set at
    // start-up from config/release.json, before the first session).
    static void useRelease(ReleaseValues values);

    static constexpr std::string_view LevelCoreName = "Scene";
    static constexpr std::string_view MainMenuName = "MainMenu";
    static constexpr std::string_view WorkshopName = "Workshop";
    static constexpr int NumberOfLevels = 9;
    // The game's scenes in build order: the main menu, then every level.
    static std::vector<std::string> BuildList();

    explicit ApplicationService(Engine& session);

    ReleaseInfo Release;
    GameProgress Progress;
    // True while a form that pauses the game is open.
    bool GamePaused = false;
    // Set once the player has used the main menu's switch; never stored.
    bool TapMeClosed = false;
    // The answer of the latest sign-in to the game service.
    bool PlayGamesPlatformActivated = false;
    // Set when the main menu first asks the game service to sign in, once a run.
    bool SignInStarted = false;

    // Requests "Scene" + level, records it as current and last level, runs the game again and
    // raises LevelLoading (the ads hide their banner). The number is not checked: an unknown
    // scene is the engine's error.
    void LoadLevel(int level = 1);
    // Raised by LoadLevel once the level is requested, with its number.
    using LevelArgs = EventArgs<int>;
    Event<ApplicationService, LevelArgs> LevelLoading;
    void ContinueGame();
    void LoadNextLevel();
    void ReloadLevel();
    void ShowMainMenu();
    // The workshop's open board; not a level, so nothing of the progress changes.
    void ShowWorkshop();
    void Pause();
    void Resume();
    // A level scene has started: the level on screen is the current one and the last one
    // played (raising the highest), however it was reached (through LoadLevel, or straight
    // from the command line), so that continuing resumes the level the child was playing.
    void LevelStarted(int level);
    // The number in the name of the loaded scene (Scene7 gives 7); 0 when it has none.
    int GetLevelNumberFromName() const;

    static void SaveLanguage(std::string_view language);
    static std::string LoadLanguage();

  private:
    static ReleaseValues release_;
};

}  // namespace tam
