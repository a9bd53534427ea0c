#pragma once

namespace tam {

// The game's process-wide state in one place: the published scene singletons (`Instance` of
// GameManager, CameraHelper, CurrentLoopsManager, AudioService, AdsController, Gui, Forms,
// PuzzleHud), the sound switch, the advertising state and configuration, the loop tables, the
// application service and settings, the open overlays, the stand-in ads SDK and game service. A
// test fixture calls reset() to start from a fresh process; a class that adds process-wide state
// adds its reset here.
class GameStatics {
  public:
    static void reset();
};

}  // namespace tam
