/*
 * Keeps the table of component types by name and answers lookups that climb from a type to its
 * bases. A base is stored as a name and resolved through the registry at each lookup. Registrars
 * fill the table through registerOnce(), enter() starts each entry, and problems() reports what
 * does not fit together.
 */
#include "engine/reflection/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tam {

const TypeInfo* TypeInfo::base() const {
    // A base that is named but not registered also gives null, so lookups end there quietly;
    // problems() is what reports it.
    return baseName.empty() || !registry_ ? nullptr : registry_->find(baseName);
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // The type's own fields come first, so a field hides one of the same name in a base.
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const auto& f : t->ownFields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
    }
    return nullptr;
}

const Operation* TypeInfo::operation(std::string_view operationName) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const auto& o : t->ownOperations) {
            if (o.name == operationName) {
                return &o;
            }
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::fields() const {
    std::vector<const FieldInfo*> all;
    // The recursion puts the furthest base first. A name declared in both type and base is listed
    // twice, though field() finds only the nearer one.
    if (const TypeInfo* b = base()) {
        all = b->fields();
    }
    for (const auto& f : ownFields) {
        all.push_back(&f);
    }
    return all;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::registerOnce(Registrar registrar) {
    if (std::find(registered_.begin(), registered_.end(), registrar) != registered_.end()) {
        return;
    }
    // Marked before it runs, so that registrars asking for each other stop.
    registered_.push_back(registrar);
    registrar(*this);
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// Registering a type again (a test fixture does, once per test) starts its entry afresh.
TypeInfo& ComponentRegistry::enter(std::string_view name, std::type_index type) {
    auto [it, added] = types_.try_emplace(std::string(name));
    // An existing entry with the same C++ type is a plain repeat. With another type the clash is
    // noted, and the later class still takes the entry over.
    if (!added && it->second.type_ != type) {
        // A type that does not name itself would take its base's name and entry.
        clashes_.push_back("component type " + it->first + " is claimed by two classes");
    }
    // The entry is reset in place: pointers to the TypeInfo stay valid, but those to its old
    // fields and operations do not.
    it->second = TypeInfo{};
    it->second.name = it->first;
    it->second.registry_ = this;
    it->second.type_ = type;
    return it->second;
}

std::vector<std::string> ComponentRegistry::problems() const {
    // Clashes were collected during registration, while missing bases are looked for now, so a
    // call before all registrars have run can report a base that is still to come.
    std::vector<std::string> lines = clashes_;
    for (const auto& [name, info] : types_) {
        if (!info.baseName.empty() && !find(info.baseName)) {
            lines.push_back("component type " + name + " takes its fields from " + info.baseName +
                            ", which is not registered");
        }
    }
    return lines;
}

bool ComponentRegistry::check() const {
    const std::vector<std::string> lines = problems();
    for (const std::string& line : lines) {
        Log::error(line);
    }
    return lines.empty();
}

}  // namespace tam
