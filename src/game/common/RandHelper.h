#pragma once

#include <random>

namespace tam {

// The game's one pseudo-random source, seeded from the clock when first used.
class RandHelper {
  public:
    // Uniform in [0, max); 0 when max is 0 or less.
    static int GetRandomInt(int max);
    // Uniform in [0, 1).
    static double GetRandomDouble();

  private:
    static std::mt19937& rnd();
};

}  // namespace tam
