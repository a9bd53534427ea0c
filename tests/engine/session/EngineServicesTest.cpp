#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

using Journal = std::vector<std::string>;
Journal journal;

// A service that writes down when it is made and when it goes, and which session it saw.
template <int N>
struct Noted {
    explicit Noted(Engine& made) : session(&made) {
        journal.push_back("made " + std::to_string(N));
    }
    ~Noted() { journal.push_back("ended " + std::to_string(N)); }
    Noted(const Noted&) = delete;
    Noted& operator=(const Noted&) = delete;

    Engine* session;
    int value = 0;
};

// Reaches a service while its scene unloads, as a level's parts do when a session ends.
class UsesAServiceWhenItGoes : public Behaviour {
  public:
    TAM_COMPONENT(UsesAServiceWhenItGoes)

    void OnDestroy() override {
        journal.push_back("scene part sees " +
                          std::to_string(Engine::current().service<Noted<1>>().value));
    }
};

// A service that still uses another in its destructor asks for it at once, so the other is
// older and goes later; one first asked for while others end goes too.
struct UsesAnotherWhenItGoes {
    UsesAnotherWhenItGoes() { Engine::current().service<Noted<1>>(); }
    ~UsesAnotherWhenItGoes() {
        journal.push_back("still sees " +
                          std::to_string(Engine::current().service<Noted<1>>().value));
        Engine::current().service<Noted<3>>();
    }
};

class EngineServices : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(EngineServices, AreMadeOnFirstUseOncePerSessionAndStartAfreshInTheNext) {
    {
        Engine first;
        EXPECT_TRUE(journal.empty()) << "nothing is made before it is used";
        Noted<1>& service = first.service<Noted<1>>();
        EXPECT_EQ(service.session, &first);
        service.value = 7;
        EXPECT_EQ(&Engine::current().service<Noted<1>>(), &service);
        EXPECT_EQ(journal, (Journal{"made 1"}));
    }
    EXPECT_EQ(journal, (Journal{"made 1", "ended 1"}));
    Engine second;
    EXPECT_EQ(second.service<Noted<1>>().value, 0) << "the earlier session's value is gone";
}

TEST_F(EngineServices, EndAfterTheSceneTheNewestFirst) {
    {
        Engine engine;
        auto scene = std::make_unique<Scene>("Scene1", 1);
        scene->create("part").addComponent<UsesAServiceWhenItGoes>();
        engine.setScene(std::move(scene));
        engine.service<UsesAnotherWhenItGoes>();
        engine.service<Noted<2>>();
        engine.service<Noted<1>>().value = 5;
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"scene part sees 5", "ended 2", "still sees 5", "made 3", "ended 3",
                                "ended 1"}));
}

// Services may keep the store they were made with; a new store ends them first, so none
// writes to one that is gone.
TEST_F(EngineServices, EndWhenTheStoreIsReplacedAndAreMadeAgainFromTheNewOne) {
    Engine engine;
    Noted<1>& before = engine.service<Noted<1>>();
    before.value = 3;
    engine.setPrefs(std::make_unique<Prefs>(""));
    EXPECT_EQ(journal, (Journal{"made 1", "ended 1"}));
    EXPECT_EQ(engine.service<Noted<1>>().value, 0);
}

TEST_F(EngineServices, EndingThemByHandKeepsTheSceneAndTheStore) {
    Engine engine;
    engine.setScene(std::make_unique<Scene>("Scene1", 1));
    engine.prefs().setInt("kept", 1);
    engine.service<Noted<1>>().value = 4;
    engine.endServices();
    EXPECT_EQ(engine.service<Noted<1>>().value, 0);
    EXPECT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.prefs().getInt("kept", 0), 1);
}

}  // namespace
}  // namespace tam
