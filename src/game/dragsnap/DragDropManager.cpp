#include "game/dragsnap/DragDropManager.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/media/DrawOrder.h"
#include "engine/physics/Collider2D.h"
#include "engine/session/Engine.h"
#include "game/common/CameraHelper.h"
#include "game/dragsnap/IOwner.h"

namespace tam {
namespace {

// A piece stops at the edge of the view: one dropped beyond it could never be picked up again.
Vec3 keptInView(Vec3 position) {
    const Camera* camera = Camera::main();
    if (!camera) {
        return position;
    }
    const Vec3 eye = camera->node().position();
    const Vec2 half = camera->viewSize() * 0.5f;
    position.x = std::clamp(position.x, eye.x - half.x, eye.x + half.x);
    position.y = std::clamp(position.y, eye.y - half.y, eye.y + half.y);
    return position;
}

}  // namespace

void DragDropManager::setOwner(IOwner* owner) {
    owner_ = owner;
    const auto* component = dynamic_cast<const Component*>(owner);
    ownerLife_.reset();
    if (component) {
        ownerLife_ = component->lifeTicket();
    }
}

IOwner* DragDropManager::owner() const {
    if (ownerLife_ && !ownerLife_->alive()) {
        return nullptr;
    }
    return owner_;
}

void DragDropManager::SetObjects(std::vector<Ref<SceneObject>> objects) {
    objects_ = std::move(objects);
    CheckStatus(objects_);
}

void DragDropManager::AddDragable(SceneObject& object) {
    objects_.emplace_back(&object);
}

void DragDropManager::CheckStatus(const std::vector<Ref<SceneObject>>& list) {
    for (const auto& ref : list) {
        if (const SceneObject* object = ref.get(); object && !object->getComponent<Collider2D>()) {
            Log::error("component " + object->name() + " has no 2D collider and cannot be dragged");
        }
    }
}

void DragDropManager::Start() {
    const Scene* scene = object().scene();
    for (const std::string& tag : objectsTags) {
        if (tag.empty() || !scene) {
            continue;
        }
        std::vector<Ref<SceneObject>> tagged;
        for (SceneObject* found : scene->findAllWithTag(tag)) {
            tagged.emplace_back(found);
        }
        CheckStatus(tagged);
        objects_.insert(objects_.end(), tagged.begin(), tagged.end());
    }
}

void DragDropManager::OnEnable() {
    touchHandlers_.attach([this](const FingerEvent& finger) { OnFingerDown(finger); },
                          [this](const FingerEvent& finger) { OnDrag(finger); },
                          [this](const FingerEvent& finger) { OnFingerUp(finger); });
}

void DragDropManager::OnDisable() {
    touchHandlers_.detach();
}

void DragDropManager::OnFingerDown(const FingerEvent& finger) {
    // A drag belongs to its finger until it lifts: another finger may press a button meanwhile,
    // but it neither takes the piece nor leaves it hanging half dropped.
    if (dragged_) {
        return;
    }
    const Collider2D* hit = CameraHelper::ColliderUnder(finger.position);
    if (!hit) {
        return;
    }
    for (const auto& ref : objects_) {
        SceneObject* candidate = ref.get();
        if (candidate && candidate->getComponent<Collider2D>() == hit) {
            dragged_ = candidate;
            draggingFinger_ = finger.finger;
            // The piece a finger takes has the input focus, as a pressed control has.
            Engine::current().focus().focus(candidate);
            return;
        }
    }
}

void DragDropManager::OnDrag(const FingerEvent& finger) {
    SceneObject* piece = dragged_.get();
    if (!piece || finger.finger != draggingFinger_) {
        return;
    }
    CameraHelper* helper = CameraHelper::Instance.get();
    if (!helper) {
        if (!reportedNoCameraHelper_) {
            reportedNoCameraHelper_ = true;
            Log::error("DragDropManager: the scene has no CameraHelper, pieces cannot be dragged");
        }
        return;
    }
    dragValue = helper->GetWorldDelta(finger.delta);
    // The owner judges the whole movement, before the axis lock below.
    if (!ownerAllows(dragValue.xy()) || !Engine::current().touch().anyFingerDown()) {
        return;
    }
    dragValue.z = 0;
    if (PreventYChange) {
        dragValue.y = 0;
    }
    const Vec3 next = keptInView(piece->node().position() + dragValue);
    if (!next.isFinite()) {
        return;  // a huge step would leave the piece nowhere, and nothing could bring it back
    }
    piece->node().setPosition(next);
    OnObjectDragged.raise(*this, {piece});
}

bool DragDropManager::ownerAllows(Vec2 delta) {
    IOwner* judge = owner();
    return !judge || judge->CanBeDragged(dragged_.get(), delta);
}

void DragDropManager::OnFingerUp(const FingerEvent& finger) {
    if (finger.finger != draggingFinger_) {
        return;
    }
    SceneObject* piece = dragged_.get();
    dragged_ = nullptr;
    if (piece) {
        // A piece let go lies on top of the pile it was dropped on.
        DrawOrder::bringForward(*piece);
        OnObjectDraggEnded.raise(*this, {piece});
    }
}

}  // namespace tam
