/*
 * Gives the scene loader the game's list of scenes and then hands the registry one registrar for
 * each group of components, the platform's first and the workshop's last. Nothing is found by
 * itself: a new group has to be added to the list.
 */
#include "game/GameComponents.h"

#include "engine/files/SceneLoader.h"
#include "engine/reflection/ComponentRegistry.h"
#include "game/app/ApplicationService.h"
#include "game/circuit/CircuitComponents.h"
#include "game/common/CommonComponents.h"
#include "game/components/ElectronicComponents.h"
#include "game/dragsnap/DragSnapComponents.h"
#include "game/effects/EffectComponents.h"
#include "game/gui/GuiComponents.h"
#include "game/motion/MotionComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/workshop/WorkshopComponents.h"
#include "platform/PlatformComponents.h"

namespace tam {

void GameComponents::registerAll(ComponentRegistry& registry) {
    // The list puts the main menu at position 0 and level n at position n, so Scene3 is at 3.
    SceneLoader::useGameBuildList(ApplicationService::BuildList());
    for (const ComponentRegistry::Registrar registrar : {
             &PlatformComponents::registerAll,
             &CommonComponents::registerAll,
             &EffectComponents::registerAll,
             &DragSnapComponents::registerAll,
             &ElectronicComponents::registerAll,
             &CircuitComponents::registerAll,
             &ServiceComponents::registerAll,
             &GuiComponents::registerAll,
             &MotionComponents::registerAll,
             &WorkshopComponents::registerAll,
         }) {
        registry.registerOnce(registrar);
    }
}

}  // namespace tam
