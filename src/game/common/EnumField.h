#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/reflection/FieldCodec.h"

namespace tam {

// An enumeration field of a scene file, written as its number (0, 1, …) or its name; the dump
// shows the name. `names` lists the values in the order of their numbers.
template <class E, std::size_t N>
struct EnumField {
    const std::array<std::string_view, N>& names;

    Json to(E value) const {
        const auto i = static_cast<std::size_t>(value);
        return i < N ? Json(std::string(names[i])) : Json(static_cast<int>(value));
    }
    bool from(const Json& j, E& value) const {
        if (j.is_number_integer()) {
            const long long i = j.get<long long>();
            if (i < 0 || i >= static_cast<long long>(N)) {
                return false;
            }
            value = static_cast<E>(i);
            return true;
        }
        if (j.is_string()) {
            for (std::size_t i = 0; i < N; ++i) {
                if (names[i] == j.get<std::string>()) {
                    value = static_cast<E>(i);
                    return true;
                }
            }
        }
        return false;
    }
};

}  // namespace tam
