/*
 * Clears process-wide game state: first the published instance pointers and the FPS flag, then the
 * statics that classes reset themselves, and last the ads SDK. It does not itself call resetRun()
 * on ApplicationService or GameSettings, which a fixture can call separately.
 */
#include "game/GameStatics.h"

#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/GameManager.h"
#include "game/circuit/PuzzleInLevel.h"
#include "game/common/CameraHelper.h"
#include "game/effects/FPSDisplay.h"
#include "game/motion/SteeringPanel.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/ads/AdsSdk.h"

namespace tam {

void GameStatics::reset() {
    GameManager::Instance = nullptr;
    CameraHelper::Instance = nullptr;
    CurrentLoopsManager::Instance = nullptr;
    SteeringPanel::Instance = nullptr;
    FPSDisplay::Shown = false;
    PuzzleInLevel::resetStatics();
    AudioService::resetStatics();
    // The ads go before the SDK that shows them.
    AdsController::resetStatics();
    AdsSdk::instance().reset();
}

}  // namespace tam
