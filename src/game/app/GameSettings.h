#pragma once

#include <memory>
#include <string_view>

namespace tam {

class Prefs;

enum class Difficulty { Easy = 0, Normal = 1 };

// The player's settings, read from the stored settings on first use and written back whole
// (all three keys, in one write of the file) to the running engine's store after every change.
class GameSettings {
  public:
    // The settings of the running game, read from the engine's stored settings on first use.
    static GameSettings& Instance();
    // Forgets the settings, so that the next use reads the store again (tests).
    static void resetRun();

    // The stored key of UseDynamicBackgrounds.
    static constexpr std::string_view DynamicBackgroundsKey = "UseDynamicBackgrounds";

    explicit GameSettings(const Prefs& prefs);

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

    Difficulty difficulty_ = Difficulty::Easy;
    bool useDynamicBackgrounds_ = true;
    bool everShownToUser_ = true;
    static std::unique_ptr<GameSettings> instance_;
};

}  // namespace tam
