#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflection/FieldCodec.h"

namespace tam {

class SceneObject;

class Component;
struct Operation;

// A handler written in a scene file: the target object, "Type.Method" and an optional fixed
// argument. Calling it looks the operation up in the component registry; loading a scene looks
// it up once already, so that a misspelt handler is an error line of the scene file.
struct Binding {
    Ref<SceneObject> target;
    std::string method;
    Json argument;

    // `value` stands in for a missing fixed argument (the toggle's new state). False when the
    // target or the operation is missing; the reason is logged.
    bool call(const Json& value = Json()) const;

    // What a call would reach, or why it reaches nothing.
    struct Resolved {
        Component* component = nullptr;
        const Operation* operation = nullptr;
        std::string problem;
    };
    Resolved resolve() const;
};

template <>
struct FieldCodec<Binding> {
    static Json to(const Binding& b);
    static bool from(const Json& j, Binding& b, LoadContext& context);
};

}  // namespace tam
