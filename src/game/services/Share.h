#pragma once

#include <string>

namespace tam {

// Hands the game's recommendation to the system's send action, so that a parent can pass it
// on through any app. A system without one is only logged.
class Share {
  public:
    static const std::string subject;
    // The recommendation followed by the store page of the release.
    static std::string body();

    static void DoShare();
};

}  // namespace tam
