#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflection/FieldCodec.h"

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

class ComponentRegistry;

struct TypeInfo {
    std::string name;
    // The registered type whose fields and operations this one takes over; empty for none.
    std::string baseName;
    // Makes one; none for a base entry (such as "Behaviour") that is no component of its own.
    std::function<std::unique_ptr<Component>()> create;
    // The fields and operations this type adds to its base's.
    std::vector<FieldInfo> ownFields;
    std::vector<Operation> ownOperations;

    // Looked up in this type, then along its bases.
    const FieldInfo* field(std::string_view fieldName) const;
    const Operation* operation(std::string_view operationName) const;
    // Every field, the base's first, as loading and the dump walk them.
    std::vector<const FieldInfo*> fields() const;
    const TypeInfo* base() const;

  private:
    friend class ComponentRegistry;
    const ComponentRegistry* registry_ = nullptr;
    std::type_index type_ = typeid(void);
};

template <class T>
class TypeBuilder;

// Every component type that scenes may use registers here once, at start-up: how to make one,
// its base, its fields and its bindable operations, under the name the type declares
// (TAM_COMPONENT). Bases are looked up when used, so the order of registration does not matter;
// problems() names a base that was never registered. Loading and the dump read the same table.
//
// Types arrive by registrar: each layer, and each folder of the game, has one class
// `…Components` whose `static void registerAll(ComponentRegistry&)` adds the types of its own
// folder, and asks for the registrars it builds on through registerOnce().
class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    using Registrar = void (*)(ComponentRegistry&);
    // Runs `registrar` unless it ran on this registry before, so that a program, a test or a
    // layer may ask for it again: entries are made once, and the operations that delayed calls
    // point at stay where they are.
    void registerOnce(Registrar registrar);

    // A component type that scenes can create.
    template <class T>
    TypeBuilder<T> add();
    // A base entry that others take fields from: it cannot be created.
    template <class T>
    TypeBuilder<T> addBase();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* typeOf(const Component& component) const { return find(component.typeName()); }
    const std::map<std::string, TypeInfo, std::less<>>& types() const { return types_; }

    // One line per fault of the table: a base that is not registered, a name two types claim.
    std::vector<std::string> problems() const;
    // Logs problems() as error lines; false when there was one.
    bool check() const;

  private:
    TypeInfo& enter(std::string_view name, std::type_index type);

    std::map<std::string, TypeInfo, std::less<>> types_;
    std::vector<std::string> clashes_;
    std::vector<Registrar> registered_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Takes over the fields and operations of base type B, wherever it is registered.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base of this type");
        info_.baseName = B::TypeName;
        return *this;
    }

    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        info_.ownFields.push_back({std::move(name),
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
        info_.ownFields.push_back({std::move(name),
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
        info_.ownFields.push_back(
            {std::move(name), [get](const Component& c) { return get(static_cast<const T&>(c)); },
             [set](Component& c, const Json& j, LoadContext&) {
                 return set(static_cast<T&>(c), j);
             }});
        return *this;
    }

    template <class C>
    TypeBuilder& op(std::string name, void (C::*method)()) {
        info_.ownOperations.push_back({std::move(name), [method](Component& c, const Json&) {
                                           (static_cast<T&>(c).*method)();
                                       }});
        return *this;
    }

    // An operation with one argument, taken from the binding or the toggle's state.
    template <class C, class A>
    TypeBuilder& op(std::string name, void (C::*method)(A)) {
        using Arg = std::decay_t<A>;
        info_.ownOperations.push_back({std::move(name), [method](Component& c, const Json& j) {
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
TypeBuilder<T> ComponentRegistry::add() {
    static_assert(!std::is_abstract_v<T>, "an abstract type is a base entry: addBase()");
    static_assert(namesItself<T>(), "a registered type needs its own TAM_COMPONENT");
    TypeInfo& info = enter(T::TypeName, typeid(T));
    info.create = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> ComponentRegistry::addBase() {
    return TypeBuilder<T>(enter(T::TypeName, typeid(T)));
}

}  // namespace tam
