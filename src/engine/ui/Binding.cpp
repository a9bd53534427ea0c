/*
 * Connects a control's event to an operation on a component of some scene object, named as text in
 * the form "Type.operation". The name is looked up afresh on each call, so no pointer to the
 * component is kept between calls. Loading does the same lookup once the scene is there, so a
 * wrong name is reported then and not only at the first press.
 */
#include "engine/ui/Binding.h"

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflection/ComponentRegistry.h"

namespace tam {

Binding::Resolved Binding::resolve() const {
    SceneObject* object = target.get();
    const auto dot = method.find('.');
    if (!object || dot == std::string::npos) {
        return {.problem = "handler " + method + " has no target"};
    }
    // The first dot splits the name: "Door.open" asks the type "Door" for its operation "open".
    const std::string_view typeName = std::string_view(method).substr(0, dot);
    const TypeInfo* type = ComponentRegistry::instance().find(typeName);
    const Operation* operation = type ? type->operation(method.substr(dot + 1)) : nullptr;
    // The first live component of exactly that type is taken; one already marked destroyed is
    // passed over.
    for (const auto& component : object->components()) {
        if (operation && component->typeName() == typeName && !component->destroyed()) {
            return {component.get(), operation, {}};
        }
    }
    return {.problem = "handler " + method + " not found on " + object->path()};
}

bool Binding::call(const Json& value) const {
    const Resolved handler = resolve();
    if (!handler.operation) {
        Log::error(handler.problem);
        return false;
    }
    // An argument stored in the binding takes precedence over the value the control sends. The
    // true returned below means that a handler was found, not that it succeeded.
    Hooks::guard(
        [&] { handler.operation->call(*handler.component, argument.is_null() ? value : argument); },
        [&] { return "handler " + method + " failed on " + target->path(); });
    return true;
}

Json FieldCodec<Binding>::to(const Binding& b) {
    Json out{{"target", FieldCodec<Ref<SceneObject>>::to(b.target)}, {"method", b.method}};
    // Left out when null; from() reads a missing argument back as null.
    if (!b.argument.is_null()) {
        out["argument"] = b.argument;
    }
    return out;
}

bool FieldCodec<Binding>::from(const Json& j, Binding& b, LoadContext& context) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        return false;
    }
    b.method = j["method"].get<std::string>();
    b.argument = j.value("argument", Json());
    const bool targetGiven = j.contains("target");
    if (targetGiven && !FieldCodec<Ref<SceneObject>>::from(j["target"], b.target, context)) {
        return false;
    }
    // Runs after the target is resolved (a target that is not found is reported there); the list
    // keeps its elements where they are.
    context.defer([&b, &context, targetGiven](Scene&) {
        // Avoids a second report for the same missing target.
        if (targetGiven && !b.target) {
            return;
        }
        if (const std::string problem = b.resolve().problem; !problem.empty()) {
            context.error(problem);
        }
    });
    return true;
}

}  // namespace tam
