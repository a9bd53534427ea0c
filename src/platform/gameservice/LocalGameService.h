#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace tam {

class Prefs;
class GameServiceHost;

// The game service of this machine: the player is signed in locally, achievements are kept
// in the data folder (achievements.json, written atomically like the settings) and the
// achievements screen is an overlay of the game. Answers arrive through callbacks on a later
// frame, as a phone's game service would give them.
class LocalGameService {
  public:
    struct Achievement {
        std::string id;
        std::string name;   // a short name a child can read
        std::string image;  // the picture shown beside it
    };
    using Answer = std::function<void(bool)>;

    // The running session's service.
    static LocalGameService& instance();

    // The achievements the screen lists, in order.
    void setAchievements(std::vector<Achievement> achievements);
    const std::vector<Achievement>& achievements() const { return achievements_; }

    void authenticate(Answer answer);
    // Progress 100 or more marks the achievement reached; an unknown identifier is answered
    // with false.
    void reportProgress(const std::string& id, double percent, Answer answer);
    bool reached(const std::string& id);

    void showAchievements();
    void closeAchievements() { screenShown_ = false; }
    bool achievementsShown() const { return screenShown_; }

    // Gives the answers that are due; the host in the current scene calls it every frame.
    void deliverPending();

  private:
    void post(std::function<void()> call);
    Prefs& store();
    void attachToCurrentScene();

    std::vector<Achievement> achievements_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> delivering_;
    std::unique_ptr<Prefs> store_;
    Ref<GameServiceHost> host_;
    bool screenShown_ = false;
};

}  // namespace tam
