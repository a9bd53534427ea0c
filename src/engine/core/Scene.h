#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace tam {

class Behaviour;

// One loaded scene: its objects under a hidden root, its name and build position, and the
// lifecycle bookkeeping. A scene built in code is not live until the engine starts it; from
// then on objects and components that join it get their hooks at once.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }

    // A new top object of the scene.
    SceneObject& create(std::string name);
    SceneObject& adopt(std::unique_ptr<SceneObject> object);
    std::size_t rootCount() const { return root_.node().childCount(); }
    SceneObject& rootObject(std::size_t index) const { return root_.node().child(index).object(); }
    SceneObject& hiddenRoot() { return root_; }

    // Scene-wide lookups among active objects, in scene order (depth-first, file order).
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // "/a/b/c" from the top (or "a/b/c"); "b[1]" is the second child named "b" (as path() writes
    // it), plain "b" the first. Inactive objects included.
    SceneObject* findPath(std::string_view path) const;
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        forEachActive([&found](SceneObject& o) {
            for (T* c : o.getComponents<T>()) {
                found.push_back(c);
            }
        });
        return found;
    }
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachActive([&found](SceneObject& o) {
            if (!found) {
                found = o.getComponent<T>();
            }
        });
        return found;
    }
    // Visits every active object depth-first; fn(SceneObject&).
    template <class Fn>
    void forEachActive(Fn&& fn) const {
        visit(root_, fn, true);
    }
    template <class Fn>
    void forEachObject(Fn&& fn) const {
        visit(root_, fn, false);
    }
    // Appends `top` and its descendants that are active in the scene, in scene order. `walk` is
    // working space; a caller that keeps it (and `out`) allocates nothing once they are warm.
    static void appendActiveSubtree(SceneObject& top, std::vector<SceneObject*>& out,
                                    std::vector<SceneObject*>& walk);

    // Counts changes of the tree, of what is active in it and of the components on it, so that
    // the engine walks the tree again only after one. Objects report their changes.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    void layoutChanged() { ++layoutVersion_; }
    // Counts enable hooks called, so that the engine looks for components awaiting Start only
    // after one was enabled.
    std::uint64_t enableCount() const { return enableCount_; }

    // Lifecycle, called by the engine and by objects and behaviours as their state changes.
    void start();
    void objectJoined(SceneObject& object);
    void componentAdded(Component& component);
    void activationChanged(SceneObject& object, bool active);
    void notifyEnabled(Component& component);
    void notifyDisabled(Component& component);

  private:
    // Only the engine unloads and destroys, between passes, so no pass ever meets a freed object.
    friend class Engine;
    void unload();
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);

    template <class Fn>
    static void visit(const SceneObject& object, Fn& fn, bool activeOnly) {
        const Node& node = object.node();
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            SceneObject& child = node.child(i).object();
            if (activeOnly && !child.activeInHierarchy()) {
                continue;
            }
            if (!child.destroyPending()) {
                fn(child);
            }
            visit(child, fn, activeOnly);
        }
    }
    void wake(Component& component);
    void wakeAll(const std::vector<SceneObject*>& objects);
    // The two halves of destroying a subtree: every OnDisable, then every OnDestroy.
    void disableForDestruction(SceneObject& object);
    void destroyHooks(SceneObject& object);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::uint64_t layoutVersion_ = 0;
    std::uint64_t enableCount_ = 0;
    SceneObject root_{""};
};

}  // namespace tam
