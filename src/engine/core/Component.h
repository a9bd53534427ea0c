#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Lifetime.h"

// Names a component type after its class, once: the registry takes `TypeName` from here
// (ComponentRegistry::add<T>()), and scene files and the dump read it back through typeName().
// It also tells the engine which per-frame hooks the type overrides, and gives the type its
// tag (componentCast).
#define TAM_COMPONENT(Type)                                                              \
    using NamedComponent = Type;                                                         \
    static constexpr std::string_view TypeName = #Type;                                  \
    std::string_view typeName() const override {                                         \
        return TypeName;                                                                 \
    }                                                                                    \
    const void* typeTag() const override {                                               \
        return &tam::kComponentTag<Type>;                                                \
    }                                                                                    \
    tam::FramePasses framePasses() const override {                                      \
        return tam::framePassesOf<decltype(&Type::FixedUpdate), decltype(&Type::Update), \
                                  decltype(&Type::OnGUI)>();                             \
    }

namespace tam {

class SceneObject;
class Node;

// One address per component type, to tell a component's type by comparing two pointers.
template <class T>
inline constexpr char kComponentTag = 0;

// The hooks the engine calls every frame, a pass each, and a set of them as bits.
enum class FramePass : std::uint8_t { FixedUpdate, Update, OnGUI };
inline constexpr std::size_t FramePassCount = 3;
using FramePasses = std::uint8_t;
constexpr FramePasses framePassBit(FramePass pass) {
    return static_cast<FramePasses>(1u << static_cast<unsigned>(pass));
}
inline constexpr FramePasses AllFramePasses = (1u << FramePassCount) - 1;

// Something attached to a scene object. The hooks are called by the engine in the order the
// frame loop documents (Engine.h); a hook that throws is logged and the frame goes on.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // The name under which the type is registered; scene files and the dump use it. A concrete
    // type declares it with TAM_COMPONENT(ClassName) in its public part.
    virtual std::string_view typeName() const = 0;
    // The tag of the type that declared TAM_COMPONENT last on the way down to this one.
    virtual const void* typeTag() const { return nullptr; }

    SceneObject& object() const { return *object_; }
    Node& node() const;
    bool destroyed() const { return life_.ended(); }
    Lifetime::Ticket lifeTicket() const { return life_.ticket(); }

    // Behaviours can be switched off; plain components always count as enabled.
    virtual bool isEnabled() const { return true; }
    // Enabled and on an object that is active in the scene.
    bool isActiveAndEnabled() const;

    // The frame passes whose hook this type overrides: the engine leaves it out of the others,
    // so that the many components without a per-frame hook cost a frame nothing.
    // TAM_COMPONENT works them out; a type declared without it is in every pass.
    virtual FramePasses framePasses() const { return AllFramePasses; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    SceneObject* object_ = nullptr;
    Lifetime life_;
    bool awoken_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
};

// The frame passes of a type, from the types of its hooks: a hook that no class between the
// type and Component overrides is still a member of Component.
template <class FixedUpdate, class Update, class OnGUI>
constexpr FramePasses framePassesOf() {
    using Inherited = void (Component::*)();
    const auto bitIfOverridden = [](bool inherited, FramePass pass) {
        return inherited ? FramePasses{0} : framePassBit(pass);
    };
    return bitIfOverridden(std::is_same_v<FixedUpdate, Inherited>, FramePass::FixedUpdate) |
           bitIfOverridden(std::is_same_v<Update, Inherited>, FramePass::Update) |
           bitIfOverridden(std::is_same_v<OnGUI, Inherited>, FramePass::OnGUI);
}

// Whether T, if it or a base names itself with TAM_COMPONENT, does so itself. A subclass that
// leaves the macro out would take its base's name and frame passes, so its own Update, say,
// would never be called.
template <class T>
constexpr bool namesItself() {
    if constexpr (requires { typename T::NamedComponent; }) {
        return std::is_same_v<typename T::NamedComponent, T>;
    } else {
        return true;
    }
}

// The component as a T, or null, as a dynamic_cast would answer. A final type that names
// itself is told by its tag alone: the scene walks ask every component of every object what
// it is each frame, and a dynamic_cast that fails compares type names, base by base.
template <class T>
constexpr bool toldByTag() {
    if constexpr (requires { typename T::NamedComponent; }) {
        return std::is_final_v<T> && std::is_same_v<typename T::NamedComponent, T>;
    } else {
        return false;
    }
}

template <class T>
const T* componentCast(const Component* component) {
    if constexpr (toldByTag<T>()) {
        return component && component->typeTag() == &kComponentTag<T>
                   ? static_cast<const T*>(component)
                   : nullptr;
    } else {
        return dynamic_cast<const T*>(component);
    }
}

template <class T>
T* componentCast(Component* component) {
    return const_cast<T*>(componentCast<T>(static_cast<const Component*>(component)));
}

}  // namespace tam
