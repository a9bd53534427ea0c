/*
 * Copies a template object by way of the component registry, field by field. Instantiate has
 * copyOf build the whole tree, which calls copyComponents for each object and itself for each
 * child. One CopyContext goes through the recursion and collects the deferred steps, which run
 * once the tree is complete and before the scene takes ownership of it.
 */
#include "game/common/Factory.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

// Field values go through the same conversions as a scene file, so a copy gets exactly what a
// scene could set; references are resolved once the copy is complete.
class CopyContext : public LoadContext {
  public:
    explicit CopyContext(std::string originalPath) : originalPath_(std::move(originalPath)) {}

    void error(const std::string& message) override {
        Log::error("Factory.Instantiate " + originalPath_ + ": " + message);
    }
    void defer(std::function<void(Scene&)> resolve) override {
        deferred_.push_back(std::move(resolve));
    }
    // Runs the steps in the order they were deferred. The context lives for one Instantiate call,
    // so they run once.
    void resolve(Scene& scene) {
        for (auto& step : deferred_) {
            step(scene);
        }
    }

  private:
    std::string originalPath_;
    std::vector<std::function<void(Scene&)>> deferred_;
};

}  // namespace

SceneObject* Factory::Instantiate(const SceneObject& original, Vec3 position,
                                  float destroyAfterTime) {
    // exists() is asked first, so that current() is not called when there is no engine.
    Scene* scene = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!scene) {
        Log::error("Factory.Instantiate " + original.path() +
                   ": there is no scene to place the copy in");
        return nullptr;
    }
    CopyContext context(original.path());
    std::unique_ptr<SceneObject> copy = copyOf(original, context);
    // copyOf has taken over the template's local position and rotation; both are replaced on the
    // root only, and the children keep theirs. The root has no parent, so its local position is
    // its world position.
    copy->node().localPosition = position;
    copy->node().localRotation = {};
    context.resolve(*scene);
    // The move leaves `copy` null, so the steps after it have to use `placed`.
    SceneObject& placed = scene->adopt(std::move(copy));
    if (destroyAfterTime > 0) {
        Engine::current().destroy(placed, destroyAfterTime);
    }
    return &placed;
}

SceneObject* Factory::Instantiate(const SceneObject& original, const SceneObject& owner,
                                  float destroyAfterTime) {
    return Instantiate(original, owner.node().position(), destroyAfterTime);
}

std::unique_ptr<SceneObject> Factory::copyOf(const SceneObject& original, LoadContext& context) {
    auto copy = std::make_unique<SceneObject>(original.name());
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->setActive(original.activeSelf());
    copy->node().localPosition = original.node().localPosition;
    copy->node().localRotation = original.node().localRotation;
    copy->node().localScale = original.node().localScale;
    copyComponents(original, *copy, context);
    for (std::size_t i = 0; i < original.node().childCount(); ++i) {
        copy->adoptChild(copyOf(original.node().child(i).object(), context));
    }
    return copy;
}

void Factory::copyComponents(const SceneObject& original, SceneObject& copy, LoadContext& context) {
    for (const auto& component : original.components()) {
        const TypeInfo* type = ComponentRegistry::instance().typeOf(*component);
        // An unregistered type, or one without a create function, costs only that component: it is
        // logged and the loop goes on.
        if (!type || !type->create) {
            context.error("component type " + std::string(component->typeName()) +
                          " is not registered and is left out of the copy");
            continue;
        }
        Component& made = copy.addComponent(type->create());
        for (const FieldInfo* field : type->fields()) {
            // A field without a setter is passed over silently and keeps the value the new
            // component was created with. A setter that returns false is logged, and the remaining
            // fields are still copied.
            if (field->set && !field->set(made, field->get(*component), context)) {
                context.error("field " + field->name + " of " + type->name +
                              " could not be copied");
            }
        }
    }
}

}  // namespace tam
