#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace tam {

class Scene;

// An object of the scene tree: name, tag, layer, own active flag, components and a node.
class SceneObject {
  public:
    explicit SceneObject(std::string name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Own flag and every ancestor's flag on.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Calls enable or disable hooks only where active-in-scene really changes.
    void setActive(bool active);

    Node& node() { return node_; }
    const Node& node() const { return node_; }
    Scene* scene() const { return scene_; }
    // "/parent/child" from the top of the scene; the second and later children of one name are
    // "child[1]", "child[2]"…, so that every object has a path of its own (Scene::findPath).
    std::string path() const;
    // Adds the step to a child of this name, the `twin`th of that name under its parent (from
    // 0), to its parent's path: a walk down the tree makes every path in one pass this way.
    static void appendPathStep(std::string& path, std::string_view name, std::size_t twin);
    // The direct child with exactly this name, or none; the first one when several share it.
    SceneObject* findChild(std::string_view name) const;

    bool destroyed() const { return life_.ended(); }
    bool destroyPending() const { return destroyPending_; }
    Lifetime::Ticket lifeTicket() const { return life_.ticket(); }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(namesItself<T>(),
                      "a component type derived from a named one needs its own "
                      "TAM_COMPONENT");
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First component of the type on this object, enabled or not.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* match = componentCast<T>(c.get()); match && !c->destroyed()) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* match = componentCast<T>(c.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    // First component of the type on this object or below it, depth first; active objects only
    // unless asked to include the inactive ones.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!activeInHierarchy_ && !includeInactive) {
            return nullptr;
        }
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (const auto& child : node_.children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Moves the object under a new parent of the same scene (none: top of its scene), keeping
    // its world position when asked to. A parent elsewhere, or one below the object, is refused.
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    // Adds a new child object; it joins the parent's scene.
    SceneObject& createChild(std::string name);
    // Takes ownership of a detached object and makes it the last child.
    SceneObject& adoptChild(std::unique_ptr<SceneObject> child);

  private:
    friend class Scene;
    friend class Node;

    void attachToScene(Scene* scene);
    // Follows a change of the own flag or of the parent's state, with the hooks it calls for.
    void refreshActiveInHierarchy(bool parentActive);
    // Flags only, for the whole subtree.
    void syncActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Node node_{*this};
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime life_;
};

}  // namespace tam
