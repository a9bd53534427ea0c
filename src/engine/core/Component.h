#pragma once

#include <memory>
#include <string_view>

// Names a component type after its class, once: the registry takes `TypeName` from here
// (ComponentRegistry::add<T>()), and scene files and the dump read it back through typeName().
#define TAM_COMPONENT(Type)                             \
    static constexpr std::string_view TypeName = #Type; \
    std::string_view typeName() const override {        \
        return TypeName;                                \
    }

namespace tam {

class SceneObject;
class Node;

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

    SceneObject& object() const { return *object_; }
    Node& node() const;
    bool destroyed() const { return !*alive_; }
    std::shared_ptr<const bool> aliveFlag() const { return alive_; }

    // Behaviours can be switched off; plain components always count as enabled.
    virtual bool isEnabled() const { return true; }
    // Enabled and on an object that is active in the scene.
    bool isActiveAndEnabled() const;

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
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool awoken_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
};

}  // namespace tam
