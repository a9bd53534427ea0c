#include "game/GameStatics.h"

#include "engine/ui/OverlayStack.h"
#include "game/app/ApplicationService.h"
#include "game/app/GameSettings.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/GameManager.h"
#include "game/common/CameraHelper.h"
#include "game/effects/FPSDisplay.h"
#include "game/gui/Forms.h"
#include "game/gui/GrownUpGate.h"
#include "game/gui/PuzzleHud.h"
#include "game/motion/SteeringPanel.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/ads/AdsSdk.h"
#include "platform/gameservice/LocalGameService.h"

namespace tam {

void GameStatics::reset() {
    GameManager::Instance = nullptr;
    CameraHelper::Instance = nullptr;
    CurrentLoopsManager::Instance = nullptr;
    Gui::Instance = nullptr;
    Forms::Instance = nullptr;
    PuzzleHud::Instance = nullptr;
    GrownUpGate::resetStatics();
    // The progress and settings are read from the store again on their next use.
    ApplicationService::resetRun();
    GameSettings::resetRun();
    OverlayStack::clear();
    LocalGameService::instance().reset();
    SteeringPanel::Instance = nullptr;
    FPSDisplay::Shown = false;
    AudioService::resetStatics();
    // The ads go before the SDK that shows them.
    AdsController::resetStatics();
    AdsSdk::instance().reset();
}

}  // namespace tam
