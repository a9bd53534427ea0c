/*
 * Finds component types, and the fields and operations of a type, by name.
 */
#include "engine/io/ComponentRegistry.h"

namespace tam {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // The first match wins, so an earlier entry hides a later one of the same name.
    for (const auto& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const Operation* TypeInfo::operation(std::string_view operationName) const {
    for (const auto& o : operations) {
        if (o.name == operationName) {
            return &o;
        }
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so start-up registration cannot come too early.
    static ComponentRegistry registry;
    return registry;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace tam
