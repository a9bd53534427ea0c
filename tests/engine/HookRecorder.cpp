/*
 * Adds HookRecorder with its operations Ping and Pong, callable by name, to the shared registry.
 */
#include "engine/HookRecorder.h"

#include "engine/reflection/ComponentRegistry.h"

namespace tam::test {

void HookRecorder::registerType() {
    ComponentRegistry::instance()
        .add<HookRecorder>()
        .op("Ping", &HookRecorder::Ping)
        .op("Pong", &HookRecorder::Pong);
}

}  // namespace tam::test
