/*
 * Keeps the scene tree consistent while objects are created, moved, switched on or off and
 * destroyed. An object owns its children and components through unique_ptr, while the links to its
 * parent and scene are plain back pointers that must be updated with each move. Structural changes
 * relink the tree and raise the scene's layout version before the scene is told of them, since
 * telling it may run hooks. Activation is cached per object and pushed down the subtree.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace tam {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Ending the lifetime first makes each Ref to this object read as none while its children and
    // components are being torn down.
    life_.end();
    // Children go first, then our components, so nothing outlives what it points up to.
    node_.children_.clear();
    components_.clear();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    Node* child = node_.find(name);
    return child ? &child->object() : nullptr;
}

std::string SceneObject::path() const {
    std::vector<const SceneObject*> chain;
    // The walk stops at the node marked sceneRoot_, so the hidden root adds no step; a detached
    // object stops at its null parent.
    for (const Node* n = &node_; n && !n->sceneRoot_; n = n->parent_) {
        chain.push_back(&n->object());
    }
    std::string result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        appendPathStep(result, (*it)->name_, (*it)->node_.sameNameIndex());
    }
    return result;
}

void SceneObject::appendPathStep(std::string& path, std::string_view name, std::size_t twin) {
    path += '/';
    path += name;
    // A later sibling of the same name is told apart by its place among them.
    if (twin > 0) {
        // Three siblings named b have the twins 0, 1 and 2 and give /b, /b[1] and /b[2].
        path += '[' + std::to_string(twin) + ']';
    }
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const Node* parent = node_.parent_;
    // Without a parent the own flag alone decides, as if the parent were active.
    refreshActiveInHierarchy(parent ? parent->object().activeInHierarchy_ : true);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    const bool wasActive = activeInHierarchy_;
    // Every flag of the subtree is right before the first hook runs, so that a hook that looks
    // at its children sees them as they now are.
    syncActiveInHierarchy(parentActive);
    if (activeInHierarchy_ == wasActive || !scene_) {
        return;
    }
    scene_->layoutChanged();
    if (scene_->live()) {
        scene_->activationChanged(*this, activeInHierarchy_);
    }
}

void SceneObject::syncActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : node_.children_) {
        child->syncActiveInHierarchy(activeInHierarchy_);
    }
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    if (scene_) {
        scene_->layoutChanged();
        scene_->componentAdded(added);
    }
    return added;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    Node* oldParent = node_.parent_;
    Node* newParent = parent ? &parent->node_ : (scene_ ? &scene_->hiddenRoot().node_ : nullptr);
    // Going under its own descendant would leave the subtree a cycle that owns itself, cut off
    // from the scene.
    if (!oldParent || !newParent || oldParent == newParent || parent == this ||
        (parent && (parent->scene_ != scene_ || parent->node_.isChildOf(node_)))) {
        return;
    }
    // Taken before relinking, because the world position is derived from the chain of parents.
    const Vec3 world = node_.position();
    auto& siblings = oldParent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership is held here between the two lists; erasing the slot with the pointer still in it
    // would destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    node_.parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (keepWorldPosition) {
        node_.setPosition(world);
    }
    if (scene_) {
        scene_->layoutChanged();
    }
    refreshActiveInHierarchy(newParent->object().activeInHierarchy_);
}

SceneObject& SceneObject::createChild(std::string name) {
    return adoptChild(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    child->node_.parent_ = &node_;
    node_.children_.push_back(std::move(child));
    SceneObject& added = *node_.children_.back();
    // Active flags, and below the scene pointers, cover the whole subtree before objectJoined can
    // act on it.
    added.syncActiveInHierarchy(activeInHierarchy_);
    if (scene_) {
        scene_->layoutChanged();
        added.attachToScene(scene_);
        scene_->objectJoined(added);
    }
    return added;
}

void SceneObject::attachToScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : node_.children_) {
        c->attachToScene(scene);
    }
}

}  // namespace tam
