#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/FieldCodec.h"

namespace tam {

// One field a scene file can set and the dump shows. A read-only field has no setter.
struct FieldInfo {
    std::string name;
    std::function<Json(const Component&)> get;
    std::function<bool(Component&, const Json&, LoadContext&)> set;
};

// An operation that buttons, toggles and delayed calls bind to by name. `argument` is the
// binding's fixed argument or the toggle's new state; operations without one ignore it.
struct Operation {
    std::string name;
    std::function<void(Component&, const Json& argument)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<Operation> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    const Operation* operation(std::string_view operationName) const;
};

template <class T>
class TypeBuilder;

// Every component type that scenes may use registers here once, at start-up: its name, how to
// make one, its fields and its bindable operations. Loading and the dump read the same table.
class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    template <class T>
    TypeBuilder<T> add(std::string name);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* typeOf(const Component& component) const { return find(component.typeName()); }
    TypeInfo& entry(const std::string& name) { return types_[name]; }

  private:
    std::map<std::string, TypeInfo, std::less<>> types_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Takes over the fields and operations of an already registered base type.
    TypeBuilder& base(std::string_view baseName) {
        if (const TypeInfo* b = ComponentRegistry::instance().find(baseName)) {
            const TypeInfo copy = *b;
            info_.fields.insert(info_.fields.end(), copy.fields.begin(), copy.fields.end());
            info_.operations.insert(info_.operations.end(), copy.operations.begin(),
                                    copy.operations.end());
        }
        return *this;
    }

    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        info_.fields.push_back({std::move(name),
                                [member](const Component& c) {
                                    return FieldCodec<M>::to(static_cast<const T&>(c).*member);
                                },
                                [member](Component& c, const Json& j, LoadContext& context) {
                                    return FieldCodec<M>::from(j, static_cast<T&>(c).*member,
                                                               context);
                                }});
        return *this;
    }

    // A value the dump shows but scenes do not set: getter(const T&) returns it.
    template <class Getter>
    TypeBuilder& readOnly(std::string name, Getter getter) {
        info_.fields.push_back({std::move(name),
                                [getter](const Component& c) {
                                    const auto value = getter(static_cast<const T&>(c));
                                    return FieldCodec<std::decay_t<decltype(value)>>::to(value);
                                },
                                nullptr});
        return *this;
    }

    // A field with its own conversion, for enumerations and computed values.
    TypeBuilder& property(std::string name, std::function<Json(const T&)> get,
                          std::function<bool(T&, const Json&)> set) {
        info_.fields.push_back({std::move(name),
                                [get](const Component& c) { return get(static_cast<const T&>(c)); },
                                [set](Component& c, const Json& j, LoadContext&) {
                                    return set(static_cast<T&>(c), j);
                                }});
        return *this;
    }

    template <class C>
    TypeBuilder& op(std::string name, void (C::*method)()) {
        info_.operations.push_back({std::move(name), [method](Component& c, const Json&) {
                                        (static_cast<T&>(c).*method)();
                                    }});
        return *this;
    }

    // An operation with one argument, taken from the binding or the toggle's state.
    template <class C, class A>
    TypeBuilder& op(std::string name, void (C::*method)(A)) {
        using Arg = std::decay_t<A>;
        info_.operations.push_back({std::move(name), [method](Component& c, const Json& j) {
                                        Arg value{};
                                        if (!j.is_null()) {
                                            value = j.get<Arg>();
                                        }
                                        (static_cast<T&>(c).*method)(value);
                                    }});
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> ComponentRegistry::add(std::string name) {
    TypeInfo& info = types_[name];
    info = TypeInfo{};
    info.name = name;
    info.create = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(info);
}

}  // namespace tam
