/*
 * Checks that component types can be made, set and called by name through the ComponentRegistry,
 * as a scene file needs. One test walks the whole table, and the others look closely at
 * HighlightManager's settings and at Switch's fields and operations. Types must be registered
 * before they are looked up, so each path to the registry begins with registerOnce. Problems met
 * while setting fields are gathered in a Context.
 */
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/reflection/ComponentRegistry.h"
#include "game/GameScene.h"
#include "game/components/Switch.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"

namespace tam {
namespace {

using testing::GameScene;

// A LoadContext without a real load: errors are kept for the test to read, and deferred work is
// dropped, so nothing a field puts off until later is carried out here.
struct Context : LoadContext {
    void error(const std::string& message) override { errors.push_back(message); }
    void defer(std::function<void(Scene&)>) override {}
    std::vector<std::string> errors;
};

// An unknown name fails the test but still returns a valid, empty TypeInfo, so callers need no
// null check on the type itself. The fallback is static because a reference to it is returned.
const TypeInfo& type(std::string_view name) {
    ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
    ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
    const TypeInfo* info = ComponentRegistry::instance().find(name);
    EXPECT_NE(info, nullptr) << name;
    static const TypeInfo none;
    return info ? *info : none;
}

// The whole table, engine, platform and game types alike: each type can be made by its name,
// names itself as registered, and every field it shows a scene file can give back.
TEST(GameComponents, EveryRegisteredTypeCanBeMadeAndGivesBackWhatItShows) {
    ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
    const ComponentRegistry& registry = ComponentRegistry::instance();
    EXPECT_EQ(registry.problems(), std::vector<std::string>{});
    GameScene game;
    Context context;
    for (const auto& [name, info] : registry.types()) {
        // A type without a create function cannot be built from its name, so there is no object to
        // check.
        if (!info.create) {
            continue;
        }
        // The scene is never started, so components are only built and attached, and no frame runs
        // on them.
        Component& component = game.create(name).addComponent(info.create());
        EXPECT_EQ(component.typeName(), name);
        for (const FieldInfo* field : info.fields()) {
            const Json shown = field->get(component);
            // The field is given the very value it has just shown. It must accept it and show the
            // same again; a field without a setter is only read.
            if (field->set) {
                EXPECT_TRUE(field->set(component, shown, context))
                    << name << "." << field->name << " = " << shown;
                EXPECT_EQ(field->get(component), shown) << name << "." << field->name;
            }
        }
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(context.errors.empty()) << context.errors.front();
    // Guards against a walk that passes because part of the table was not registered.
    for (const char* name : {"Sprite", "AdsSdkHost", "WaypointPath", "GameManager", "LED"}) {
        EXPECT_NE(registry.find(name), nullptr) << name << " is part of the walk";
    }
}

TEST(GameComponents, ScenesSetTheSlotManagersSettings) {
    const TypeInfo& info = type("HighlightManager");
    HighlightManager manager;
    Context context;
    const Json scene = Json::parse(R"({"highlightChild": "marker", "MinHighlightDistance": 0.75,
        "hideHightlight": false, "puzzleParentTransformName": "pieces", "initScale": "big"})");
    for (const auto& [key, value] : scene.items()) {
        const FieldInfo* field = info.field(key);
        ASSERT_TRUE(field && field->set) << key;
        // Each key must be accepted except initScale, which gets text where a number belongs. Its
        // setter returns false and leaves the value at 1, as checked below.
        EXPECT_EQ(field->set(manager, value, context), key != "initScale") << key;
    }
    EXPECT_EQ(manager.highlightChild, "marker");
    EXPECT_EQ(manager.MinHighlightDistance, 0.75f);
    EXPECT_FALSE(manager.hideHightlight);
    EXPECT_EQ(manager.puzzleParentTransformName, "pieces");
    EXPECT_EQ(manager.initScale, 1) << "a value of the wrong type leaves the default";
}

TEST(GameComponents, ASwitchShowsItsLinksAndStateAndBindsItsToggle) {
    const TypeInfo& info = type("Switch");
    GameScene game;
    Switch& sw = game.create("switch").addComponent<Switch>();
    Highlight& slot = game.create("switch_c").addComponent<Highlight>();
    sw.SnappedTo = &slot;
    sw.On = true;

    ASSERT_NE(info.field("SnappedTo"), nullptr);
    // A link to a component is shown as the scene path of the object it sits on.
    EXPECT_EQ(info.field("SnappedTo")->get(sw), "/switch_c");
    EXPECT_EQ(info.field("PluggedIn")->get(sw), true);
    EXPECT_EQ(info.field("LoopIsClosed")->get(sw), false);
    EXPECT_EQ(info.field("LoopIsClosed")->set, nullptr)
        << "the controller writes it, not the scene";
    ASSERT_NE(info.operation("SwitchState"), nullptr);
    // The operation takes no argument, so a null Json is passed. It flips On from true to false.
    info.operation("SwitchState")->call(sw, Json());
    EXPECT_FALSE(sw.On);
    EXPECT_NE(info.operation("OnBatteryRotated"), nullptr);
    EXPECT_NE(info.field("enabled"), nullptr) << "a scene can switch it off like any behaviour";
}

}  // namespace
}  // namespace tam
