#pragma once

namespace tam {

class Prefs;

// The player's progress: the level that continuing loads and the highest level ever reached,
// both kept in the stored settings of the running engine, and the level on screen, which is
// not.
class GameProgress {
  public:
    // Reads "LastLevel" and then "MaxEverPlayedLevel". A stored level that is zero, negative
    // or not a number is read as 1, with a log line naming the key.
    explicit GameProgress(const Prefs& prefs);

    int LastLevel = 1;
    // The level being played: set by every level load and whenever a level scene starts.
    int CurrentLevel = 1;
    int MaxEverPlayedLevel = 1;
    // Enemies of the current level; nothing in this game counts them.
    int KilledEnemies = 0;

    // Stores `level` as the last level and raises the highest one to it when it was lower.
    void SaveLastLevel(int level);
    // Stores `level` as the highest level without comparing; callers compare first.
    void SaveMaxEverPlayedLevel(int level);
    void ResetLevelScore() { KilledEnemies = 0; }
};

}  // namespace tam
