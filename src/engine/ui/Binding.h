#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/io/FieldCodec.h"

namespace tam {

class SceneObject;

// A handler written in a scene file: the target object, "Type.Method" and an optional fixed
// argument. Calling it looks the operation up in the component registry.
struct Binding {
    Ref<SceneObject> target;
    std::string method;
    Json argument;

    // `value` stands in for a missing fixed argument (the toggle's new state). False when the
    // target or the operation is missing; the reason is logged.
    bool call(const Json& value = Json()) const;
};

template <>
struct FieldCodec<Binding> {
    static Json to(const Binding& b);
    static bool from(const Json& j, Binding& b, LoadContext& context);
};

}  // namespace tam
