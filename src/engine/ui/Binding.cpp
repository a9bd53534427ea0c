#include "engine/ui/Binding.h"

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/ComponentRegistry.h"

namespace tam {

bool Binding::call(const Json& value) const {
    SceneObject* object = target.get();
    const auto dot = method.find('.');
    if (!object || dot == std::string::npos) {
        Log::error("handler " + method + " has no target");
        return false;
    }
    const std::string_view typeName = std::string_view(method).substr(0, dot);
    const std::string_view opName = std::string_view(method).substr(dot + 1);
    for (const auto& component : object->components()) {
        if (component->typeName() != typeName || component->destroyed()) {
            continue;
        }
        const TypeInfo* type = ComponentRegistry::instance().find(typeName);
        const Operation* operation = type ? type->operation(opName) : nullptr;
        if (!operation) {
            break;
        }
        Hooks::guard([&] { operation->call(*component, argument.is_null() ? value : argument); },
                     [&] { return "handler " + method + " failed on " + object->path(); });
        return true;
    }
    Log::error("handler " + method + " not found on " + object->path());
    return false;
}

Json FieldCodec<Binding>::to(const Binding& b) {
    Json out{{"target", FieldCodec<Ref<SceneObject>>::to(b.target)}, {"method", b.method}};
    if (!b.argument.is_null()) {
        out["argument"] = b.argument;
    }
    return out;
}

namespace {

// Whether `object` holds a component of the type the handler names, with that operation.
bool hasHandler(const SceneObject& object, std::string_view method) {
    const auto dot = method.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view typeName = method.substr(0, dot);
    const TypeInfo* type = ComponentRegistry::instance().find(typeName);
    if (!type || !type->operation(method.substr(dot + 1))) {
        return false;
    }
    for (const auto& component : object.components()) {
        if (component->typeName() == typeName) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FieldCodec<Binding>::from(const Json& j, Binding& b, LoadContext& context) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        return false;
    }
    b.method = j["method"].get<std::string>();
    b.argument = j.value("argument", Json());
    if (j.contains("target") &&
        !FieldCodec<Ref<SceneObject>>::from(j["target"], b.target, context)) {
        return false;
    }
    // Checked once the target is known, so that a mistyped handler is reported when the scene
    // loads rather than when a child taps the button.
    context.defer([&b, &context](Scene&) {
        if (const SceneObject* target = b.target.get(); target && !hasHandler(*target, b.method)) {
            context.error("handler " + b.method + " not found on " + target->path());
        }
    });
    return true;
}

}  // namespace tam
