#pragma once

#include <string_view>

namespace tam {

class Engine;
class Prefs;

enum class Difficulty { Easy = 0, Normal = 1 };

// The player's settings, read from the stored settings on first use and written back whole
// (all three keys, in one write of the file) to that store after every change.
class GameSettings {
  public:
    // The settings of the running session, read from its stored settings on first use.
    static GameSettings& Instance();

    // The stored key of UseDynamicBackgrounds.
    static constexpr std::string_view DynamicBackgroundsKey = "UseDynamicBackgrounds";

    explicit GameSettings(Engine& session);
    explicit GameSettings(Prefs& prefs);

    // Any stored integer is kept as it is, also one that is neither Easy nor Normal (logged):
    // it shows as Normal on the level label and as Easy on the settings screen.
    Difficulty DifficultyLevel() const { return difficulty_; }
    bool UseDynamicBackgrounds() const { return useDynamicBackgrounds_; }
    bool EverShownToUser() const { return everShownToUser_; }
    void SetDifficultyLevel(Difficulty value);
    void SetUseDynamicBackgrounds(bool value);
    void SetEverShownToUser(bool value);

  private:
    void save();

    Prefs& prefs_;
    Difficulty difficulty_ = Difficulty::Easy;
    bool useDynamicBackgrounds_ = true;
    bool everShownToUser_ = true;
};

}  // namespace tam
