#pragma once

namespace tam {

class Prefs;

// The player's progress: the level that continuing loads and the highest level ever reached,
// both kept in the stored settings it is read from, and the level on screen, which is not.
class GameProgress {
  public:
    // Reads "LastLevel", "MaxEverPlayedLevel" and "SolvedLevels". A stored level that is zero,
    // negative or not a number is read as 1, with a log line naming the key.
    // The progress keeps `prefs` to store its changes there: the store must outlive it.
    explicit GameProgress(Prefs& prefs);

    int LastLevel = 1;
    // The level being played: set by every level load and whenever a level scene starts.
    int CurrentLevel = 1;
    int MaxEverPlayedLevel = 1;
    // Enemies of the current level; nothing in this game counts them.
    int KilledEnemies = 0;
    // The levels solved at least once, one bit each (bit n for level n), stored under
    // "SolvedLevels"; the level chooser shows a star on each. A stored value that is not such a
    // set is read as none, with a log line.
    unsigned SolvedLevels = 0;
    static constexpr int MostLevels = 30;

    bool IsSolved(int level) const;
    // Adds the level to the solved ones and stores them, when it is not there yet.
    void SaveSolved(int level);

    // Stores `level` as the last level and raises the highest one to it when it was lower.
    void SaveLastLevel(int level);
    // Stores `level` as the highest level without comparing; callers compare first.
    void SaveMaxEverPlayedLevel(int level);
    void ResetLevelScore() { KilledEnemies = 0; }

  private:
    Prefs* prefs_;
};

}  // namespace tam
