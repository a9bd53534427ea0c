#pragma once

namespace tam {

// The game's process-wide state in one place: the published scene singletons (`Instance` of
// GameManager, CameraHelper, CurrentLoopsManager, AudioService, AdsController), the sound switch,
// the advertising state and configuration, the loop tables, and the stand-in ads SDK. A test
// fixture calls reset() to start from a fresh process; a class that adds process-wide state
// adds its reset here.
class GameStatics {
  public:
    static void reset();
};

}  // namespace tam
