/*
 * Enters the workshop's two behaviours in the component registry, with read-only values taken from
 * their getters and the controller's two button operations.
 */
#include "game/workshop/WorkshopComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/workshop/WorkshopController.h"
#include "game/workshop/WorkshopKeys.h"

namespace tam {

void WorkshopComponents::registerAll(ComponentRegistry& registry) {
    registry.add<WorkshopController>()
        .base<Behaviour>()
        .readOnly("Board", [](const WorkshopController& w) { return w.BoardText(); })
        .readOnly("ShortCircuit", [](const WorkshopController& w) { return w.ShortCircuit(); })
        .op("OnClear", &WorkshopController::OnClear)
        .op("OnHome", &WorkshopController::OnHome);
    // The keys offer no operations: they are driven through the focus system, not by bindings.
    registry.add<WorkshopKeys>().base<Behaviour>().readOnly(
        "Carrying", [](const WorkshopKeys& k) { return k.Carrying(); });
}

}  // namespace tam
