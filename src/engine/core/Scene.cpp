/*
 * Keeps a scene's objects under one hidden root and calls their lifecycle hooks in scene order.
 * Starting the scene makes it live and wakes what is active; after that, joining objects, added
 * components and activation changes go through wake() or notifyDisabled(), which use flags on the
 * component to keep OnEnable and OnDisable paired. Destruction runs the disable hooks for a whole
 * subtree, then the destroy hooks, and frees the objects last. Hooks may change the tree while it
 * is being walked, so the loops that call them go by index and read the size again at each step.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Hooks.h"

namespace tam {
Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    // This mark makes Node::parent() return none for top objects, which keeps the hidden root out
    // of their transforms.
    root_.node_.sceneRoot_ = true;
    root_.scene_ = this;
}

Scene::~Scene() {
    unload();
}

SceneObject& Scene::create(std::string name) {
    return root_.createChild(std::move(name));
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> object) {
    return root_.adoptChild(std::move(object));
}

SceneObject* Scene::find(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachActive([&](SceneObject& o) {
        // The walk does not stop at a match, so the check on found is what keeps the first one in
        // scene order.
        if (!found && o.name() == name) {
            found = &o;
        }
    });
    return found;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachActive([&](SceneObject& o) {
        // An empty tag matches nothing; otherwise it would pick up objects whose tag is empty.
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

namespace {

// One step of a path: a child's name, or "name[k]" for the later sibling k of that name (the
// first is k = 0, written without brackets). An object really named "name[k]" wins.
Node* findStep(const Node& node, std::string_view part) {
    if (Node* exact = node.find(part)) {
        return exact;
    }
    const std::size_t open = part.rfind('[');
    if (open == std::string_view::npos || !part.ends_with(']')) {
        return nullptr;
    }
    // For "b[1]" the bracket is at 1 and the size is 4, so one character, "1", is left as the
    // digits.
    const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
    std::size_t occurrence = 0;
    const auto [end, fault] =
        std::from_chars(digits.data(), digits.data() + digits.size(), occurrence);
    // The whole text between the brackets must be a number that fits: "b[]", "b[1x]" and "b[-1]"
    // find nothing.
    if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size()) {
        return nullptr;
    }
    return node.find(part.substr(0, open), occurrence);
}

}  // namespace

SceneObject* Scene::findPath(std::string_view path) const {
    const Node* node = &root_.node();
    while (!path.empty()) {
        // Slashes are dropped one at a time, so leading, doubled and trailing ones do not matter.
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        node = findStep(*node, part);
        if (!node) {
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // A path that is empty or only slashes never leaves the hidden root, which is not handed out.
    return node == &root_.node() ? nullptr : &node->object();
}

void Scene::appendActiveSubtree(SceneObject& top, std::vector<SceneObject*>& out,
                                std::vector<SceneObject*>& walk) {
    walk.clear();
    walk.push_back(&top);
    while (!walk.empty()) {
        SceneObject* object = walk.back();
        walk.pop_back();
        // An object skipped here never has its children pushed, so its whole subtree is left out.
        if (!object->activeInHierarchy() || object->destroyPending()) {
            continue;
        }
        out.push_back(object);
        const auto& children = object->node_.children_;
        // Pushed last to first, because the stack gives back the latest entry: the first child is
        // then visited next, before its siblings.
        for (std::size_t i = children.size(); i-- > 0;) {
            walk.push_back(children[i].get());
        }
    }
}

void Scene::start() {
    if (live_) {
        return;
    }
    // Set before any hook runs, so that objects and components added by those hooks are woken as
    // they join. The order is collected beforehand and does not include them.
    live_ = true;
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> walk;
    for (std::size_t i = 0; i < rootCount(); ++i) {
        appendActiveSubtree(rootObject(i), order, walk);
    }
    wakeAll(order);
}

void Scene::wakeAll(const std::vector<SceneObject*>& objects) {
    // Creation then enable, component by component, object by object in scene order.
    for (SceneObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            wake(*o->components_[i]);
        }
    }
}

// A scene that never went live, or is already unloaded, gets no hooks; this also lets the
// destructor call it after an earlier unload.
void Scene::unload() {
    if (!live_) {
        return;
    }
    // Every object is disabled before any is destroyed, in scene order; objects that hooks
    // create on the way are disabled too, since they join at the end.
    for (std::size_t i = 0; i < rootCount(); ++i) {
        disableForDestruction(rootObject(i));
    }
    live_ = false;  // from here on nothing wakes
    for (std::size_t i = 0; i < rootCount(); ++i) {
        destroyHooks(rootObject(i));
    }
    root_.node_.children_.clear();
    layoutChanged();
}

// Brings one component up to date and does nothing if it already is, so callers need not know its
// state. Awake runs once in a component's life, OnEnable once for each time it becomes enabled and
// active.
void Scene::wake(Component& component) {
    if (component.destroyed() || !component.object().activeInHierarchy() ||
        component.object().destroyPending()) {
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so that a hook leading back here does not run Awake a second time.
        component.awoken_ = true;
        Hooks::call(component, &Component::Awake, "Awake");
    }
    // Asked again because Awake may have disabled the component or deactivated its object.
    if (component.isEnabled() && !component.enableNotified_ &&
        component.object().activeInHierarchy()) {
        component.enableNotified_ = true;
        ++enableCount_;
        Hooks::call(component, &Component::OnEnable, "OnEnable");
    }
}

void Scene::objectJoined(SceneObject& object) {
    if (!live_ || !object.activeInHierarchy()) {
        return;
    }
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> walk;
    appendActiveSubtree(object, order, walk);
    wakeAll(order);
}

void Scene::componentAdded(Component& component) {
    if (live_) {
        wake(component);
    }
}

// Expects the activeInHierarchy_ flags to be updated already and only calls the hooks that follow
// from them, an object's own components before its children.
void Scene::activationChanged(SceneObject& object, bool active) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_ != active) {
            return;  // a hook switched it back, and that change called the hooks it needed
        }
        Component& c = *object.components_[i];
        if (active) {
            wake(c);
        } else {
            notifyDisabled(c);
        }
    }
    // The children whose own flag is on followed the change; the others did not move.
    for (std::size_t i = 0; i < object.node_.children_.size(); ++i) {
        SceneObject& child = *object.node_.children_[i];
        if (child.activeSelf_ && child.activeInHierarchy_ == active) {
            activationChanged(child, active);
        }
    }
}

void Scene::notifyEnabled(Component& component) {
    wake(component);
}

void Scene::notifyDisabled(Component& component) {
    // Only a component that was told of its enabling is told of its disabling, so repeated calls
    // do nothing.
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        Hooks::call(component, &Component::OnDisable, "OnDisable");
    }
}

void Scene::disableForDestruction(SceneObject& object) {
    // Set before the hooks, because wake() refuses a pending object: an OnDisable that enables
    // something here cannot bring it back.
    object.destroyPending_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        notifyDisabled(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.node_.children_.size(); ++i) {
        disableForDestruction(*object.node_.children_[i]);
    }
}

void Scene::destroyHooks(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A component that never had Awake, such as one on an object that was never active, gets
        // no OnDestroy either.
        if (c.awoken_) {
            Hooks::call(c, &Component::OnDestroy, "OnDestroy");
        }
    }
    for (std::size_t i = 0; i < object.node_.children_.size(); ++i) {
        destroyHooks(*object.node_.children_[i]);
    }
}

void Scene::destroyNow(SceneObject& object) {
    // The hidden root has no parent, so it cannot be destroyed this way.
    if (object.destroyed() || !object.node_.parent_) {
        return;
    }
    if (live_) {
        disableForDestruction(object);
        destroyHooks(object);
    }
    auto& siblings = object.node_.parent_->children_;
    // Looked up only after the hooks, since they may have added siblings and moved the list's
    // entries.
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
        // Erasing the owning pointer frees the object and its subtree, so the reference must not
        // be used after this.
        siblings.erase(it);
    }
    layoutChanged();
}

void Scene::destroyNow(Component& component) {
    if (component.destroyed()) {
        return;
    }
    // Taken now, because the component can no longer be asked for its object once it is erased
    // below.
    SceneObject& owner = component.object();
    if (live_) {
        notifyDisabled(component);
        if (component.awoken_) {
            Hooks::call(component, &Component::OnDestroy, "OnDestroy");
        }
    }
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
    layoutChanged();
}

}  // namespace tam
