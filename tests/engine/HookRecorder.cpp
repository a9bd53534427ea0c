/*
 * Registers HookRecorder with the component registry and names Ping and Pong as its callable
 * operations.
 */
#include "engine/HookRecorder.h"

#include "engine/io/ComponentRegistry.h"

namespace tam::test {

void HookRecorder::registerType() {
    ComponentRegistry::instance()
        .add<HookRecorder>()
        .op("Ping", &HookRecorder::Ping)
        .op("Pong", &HookRecorder::Pong);
}

}  // namespace tam::test
