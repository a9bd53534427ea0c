#pragma once

#include <string>

namespace tam {

// The game's side of the game service: signing the player in, reporting an achievement as
// fully reached and opening the achievements screen. Failures are logged, never passed on.
class GamePlayService {
  public:
    // Signs in (only in the release for the Google store); the answer arrives a frame later.
    static void Init();
    // Declined, with a log line, until a sign-in has succeeded.
    static void ReportProgress(const std::string& achievementID);
    static void ShowAchievementsUI();
};

}  // namespace tam
