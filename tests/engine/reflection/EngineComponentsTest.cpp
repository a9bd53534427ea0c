/*
 * Makes components of the listed engine types through the registry and checks their reflected
 * fields. A field that can be set is given back the value it has just shown and must then show the
 * same. Both tests work on the shared registry instance and ask for the registrar themselves, so
 * neither depends on the other having run first.
 */
#include "engine/reflection/EngineComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

// An error reported while a value is set fails the running test. Deferred work is dropped, so the
// comparison afterwards sees what the setter did at once.
class NoContext : public LoadContext {
  public:
    void error(const std::string& message) override { ADD_FAILURE() << message; }
    void defer(std::function<void(Scene&)>) override {}
};

const char* const kEngineTypes[] = {
    "Sprite",        "UiImage",          "UiText",       "Text3D",          "Button",      "Toggle",
    "FadeGroup",     "Canvas",           "CanvasScaler", "ParticleEmitter", "SoundSource", "Body2D",
    "BoxCollider2D", "CircleCollider2D", "Camera",       "AnimationPlayer"};

// What the dump writes, a scene file can give back: every settable field takes its own value.
TEST(EngineComponentsTest, EveryFieldTakesBackWhatItShows) {
    ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
    Engine engine;
    Scene scene("Test", 0);
    NoContext context;
    for (const char* name : kEngineTypes) {
        const TypeInfo* type = ComponentRegistry::instance().find(name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_TRUE(type->create) << name;
        Component& component = scene.create(name).addComponent(type->create());
        EXPECT_EQ(component.typeName(), name);
        for (const FieldInfo* field : type->fields()) {
            // Read before the set, so it holds the value of a newly made component; a field
            // without a setter is read and nothing more.
            const Json shown = field->get(component);
            if (field->set) {
                EXPECT_TRUE(field->set(component, shown, context))
                    << name << "." << field->name << " = " << shown;
                EXPECT_EQ(field->get(component), shown) << name << "." << field->name;
            }
        }
    }
}

TEST(EngineComponentsTest, BehavioursCanBeSwitchedOffAndRegisteringAgainChangesNothing) {
    ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
    const auto fieldCount = [](const char* name) {
        return ComponentRegistry::instance().find(name)->fields().size();
    };
    const std::size_t before = fieldCount("BoxCollider2D");
    ComponentRegistry::instance().registerOnce(&EngineComponents::registerAll);
    EXPECT_EQ(fieldCount("BoxCollider2D"), before);

    for (const char* name : kEngineTypes) {
        const TypeInfo& type = *ComponentRegistry::instance().find(name);
        // The component made here dies at the end of this statement, so the answer of the cast is
        // kept and not the pointer.
        const bool behaviour = dynamic_cast<Behaviour*>(type.create().get()) != nullptr;
        EXPECT_EQ(type.field("enabled") != nullptr, behaviour) << name;
    }
    for (const char* base : {"Behaviour", "Collider2D"}) {
        ASSERT_NE(ComponentRegistry::instance().find(base), nullptr);
        EXPECT_FALSE(ComponentRegistry::instance().find(base)->create)
            << base << " is no component of its own";
    }
}

}  // namespace
}  // namespace tam
