/*
 * Owns the object tree under a hidden root and takes components through their life: Awake,
 * OnEnable, OnDisable, OnDestroy. Flags on each component record which hooks it has had, so wake
 * and notifyDisabled can be called repeatedly without repeating a hook. Hooks run only while the
 * scene is live, that is between start and unload.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Hooks.h"

namespace tam {
namespace {

// Lists active descendants depth first, parents before children; an inactive object hides its
// whole subtree. The object itself is not included.
void collectActive(const SceneObject& object, std::vector<SceneObject*>& out) {
    const Node& node = object.node();
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        SceneObject& child = node.child(i).object();
        if (child.activeInHierarchy()) {
            out.push_back(&child);
            collectActive(child, out);
        }
    }
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    root_.node_.sceneRoot_ = true;
    root_.scene_ = this;
}

// Does nothing more when the scene was already unloaded, as live_ is then false.
Scene::~Scene() { unload(); }

SceneObject& Scene::create(std::string name) { return root_.createChild(std::move(name)); }

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> object) {
    return root_.adoptChild(std::move(object));
}

SceneObject* Scene::find(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachActive([&](SceneObject& o) {
        if (!found && o.name() == name) {
            found = &o;
        }
    });
    return found;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachActive([&](SceneObject& o) {
        // An empty tag matches nothing, so untagged objects are not found by it.
        if (!found && !tag.empty() && o.tag() == tag) {
            found = &o;
        }
    });
    return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachActive([&](SceneObject& o) {
        if (!tag.empty() && o.tag() == tag) {
            found.push_back(&o);
        }
    });
    return found;
}

// Walks down one name at a time and ignores extra slashes: "/Menu//Play" looks for Menu under the
// root, then Play under Menu. A missing part gives null, and so does a path with no names, which
// would end at the hidden root.
SceneObject* Scene::findPath(std::string_view path) const {
    const Node* node = &root_.node();
    while (!path.empty()) {
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        node = node->find(part);
        if (!node) {
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == &root_.node() ? nullptr : &node->object();
}

void Scene::start() {
    if (live_) {
        return;
    }
    // Set before the hooks run, because objectJoined and componentAdded ignore newcomers until the
    // scene is live.
    live_ = true;
    // Creation then enable, component by component, for every active object in file order.
    forEachActive([this](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            wake(*o.components_[i]);
        }
    });
}

void Scene::unload() {
    if (!live_) {
        return;
    }
    // Roots go last to first. All hooks run before the tree is cleared, so they can still reach
    // the other objects.
    for (std::size_t i = rootCount(); i-- > 0;) {
        destroyHooks(rootObject(i));
    }
    live_ = false;
    root_.node_.children_.clear();
}

void Scene::wake(Component& component) {
    if (component.destroyed() || !component.object().activeInHierarchy()) {
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so an Awake that leads back here, for example by enabling its own
        // component, does not run twice.
        component.awoken_ = true;
        Hooks::call(component, &Component::Awake, "Awake");
    }
    // Checked after Awake, which may have disabled the component or switched its object off. A
    // disabled component still gets Awake, but OnEnable waits until it is enabled.
    if (component.isEnabled() && !component.enableNotified_ && component.object().activeInHierarchy()) {
        component.enableNotified_ = true;
        Hooks::call(component, &Component::OnEnable, "OnEnable");
    }
}

void Scene::objectJoined(SceneObject& object) {
    if (!live_ || !object.activeInHierarchy()) {
        return;
    }
    // The list is complete before the first hook runs, so hooks that change the tree don't disturb
    // the walk; wake checks again that each object is still active.
    std::vector<SceneObject*> order{&object};
    collectActive(object, order);
    for (SceneObject* o : order) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            wake(*o->components_[i]);
        }
    }
}

void Scene::componentAdded(Component& component) {
    if (live_) {
        wake(component);
    }
}

void Scene::activationChanged(SceneObject& object, bool active) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active) {
            wake(c);
        } else {
            notifyDisabled(c);
        }
    }
}

void Scene::notifyEnabled(Component& component) { wake(component); }

void Scene::notifyDisabled(Component& component) {
    // OnDisable runs only to match an earlier OnEnable.
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        Hooks::call(component, &Component::OnDisable, "OnDisable");
    }
}

// Order for a subtree: the object's own OnDisable, then everything for its children, then its own
// OnDestroy. Components that never had Awake get no OnDestroy.
void Scene::destroyHooks(SceneObject& object) {
    // Makes the engine's passes skip the object from here on.
    object.destroyPending_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        notifyDisabled(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.node_.children_.size(); ++i) {
        destroyHooks(*object.node_.children_[i]);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_) {
            Hooks::call(c, &Component::OnDestroy, "OnDestroy");
        }
    }
}

void Scene::destroyNow(SceneObject& object) {
    // The hidden root has no parent and cannot be destroyed this way.
    if (object.destroyed() || !object.node_.parent_) {
        return;
    }
    if (live_) {
        destroyHooks(object);
    }
    auto& siblings = object.node_.parent_->children_;
    // Searched only after the hooks, which may have changed the list. Erasing the owning pointer
    // is what frees the object.
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
        siblings.erase(it);
    }
}

void Scene::destroyNow(Component& component) {
    if (component.destroyed()) {
        return;
    }
    SceneObject& owner = component.object();
    if (live_) {
        notifyDisabled(component);
        if (component.awoken_) {
            Hooks::call(component, &Component::OnDestroy, "OnDestroy");
        }
    }
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace tam
