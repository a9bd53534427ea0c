#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/ComponentRegistry.h"
#include "game/GameScene.h"
#include "game/components/Switch.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"

namespace tam {
namespace {

using testing::GameScene;

struct Context : LoadContext {
    void error(const std::string& message) override { errors.push_back(message); }
    void defer(std::function<void(Scene&)>) override {}
    std::vector<std::string> errors;
};

const TypeInfo& type(std::string_view name) {
    GameComponents::registerAll();
    GameComponents::registerAll();
    const TypeInfo* info = ComponentRegistry::instance().find(name);
    EXPECT_NE(info, nullptr) << name;
    static const TypeInfo none;
    return info ? *info : none;
}

TEST(GameComponents, EveryGameTypeCanBeMadeByName) {
    for (const char* name :
         {"CameraHelper", "DragDropManager", "Puzzle", "Highlight", "HighlightManager",
          "AlphaChanger", "Flicker", "ElectronicPuzzle", "Switch", "Rotator", "GameManager"}) {
        const TypeInfo& info = type(name);
        ASSERT_TRUE(info.create) << name;
        EXPECT_EQ(info.create()->typeName(), name);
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
    EXPECT_EQ(info.field("SnappedTo")->get(sw), "/switch_c");
    EXPECT_EQ(info.field("PluggedIn")->get(sw), true);
    EXPECT_EQ(info.field("LoopIsClosed")->get(sw), false);
    EXPECT_EQ(info.field("LoopIsClosed")->set, nullptr)
        << "the controller writes it, not the scene";
    ASSERT_NE(info.operation("SwitchState"), nullptr);
    info.operation("SwitchState")->call(sw, Json());
    EXPECT_FALSE(sw.On);
    EXPECT_NE(info.operation("OnBatteryRotated"), nullptr);
    EXPECT_NE(info.field("enabled"), nullptr) << "a scene can switch it off like any behaviour";
}

}  // namespace
}  // namespace tam
