#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tam {

// Lets a map keyed by std::string be searched with a string_view, without building a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

}  // namespace tam
