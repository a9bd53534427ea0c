#include "game/gui/GrownUpGate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/files/SceneLoader.h"
#include "engine/os/PlatformActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/app/ReleaseValues.h"
#include "game/gui/FlowScene.h"
#include "game/gui/PuzzleHud.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/AdsSdkHost.h"
#include "platform/logviewer/LogViewer.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::FlowScene;

// The system's actions written down, with a clipboard as in a window, so that sharing works.
class RecordedActions : public PlatformActions {
  public:
    bool hasClipboard() const override { return true; }
};

// The game's own menu and levels, loaded from the assets, with the gate of their prefab.
class GateTest : public ::testing::Test {
  public:
    void SetUp() override {
        Log::setStderr(false);
        game.engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
        SceneLoader::registerBuildList(game.engine);
        PlatformActions::setCurrent(&system);
    }
    void TearDown() override {
        PlatformActions::setCurrent(nullptr);
        PlatformActions::allowAddresses({});
        Log::setStderr(true);
    }

    void start(const std::string& scene) {
        game.engine.setScene(game.engine.scenes().build(scene));
        game.frame(2);
        ASSERT_NE(GrownUpGate::Instance.get(), nullptr) << scene << " has a gate";
    }
    SceneObject& object(const std::string& path) {
        SceneObject* found = game.engine.scene()->findPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    void click(const std::string& path) {
        object(path).getComponent<Button>()->click();
        game.frame();
    }

    GrownUpGate& gate() { return *GrownUpGate::Instance; }
    bool gateOpen() { return GrownUpGate::Instance && gate().Visible(); }
    SceneObject& gatePart(const std::string& path) {
        return object(gate().object().path() + "/" + path);
    }

    // A finger on the round button for `seconds`, then lifted.
    void holdFor(double seconds) {
        const SceneObject& hold = gatePart("holdStage/hold");
        const Vec2 at = Canvas::of(hold)->screenPosition(hold);
        EXPECT_TRUE(game.engine.pointer().press(0, at));
        game.seconds(seconds);
        game.engine.pointer().release(0, at);
        game.frame();
    }
    int answerWhere(bool right) {
        for (int i = 0; i < GrownUpGate::Answers; ++i) {
            if ((gate().answerValue(i) == gate().rightAnswer()) == right) {
                return i;
            }
        }
        ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " answer";
        return 0;
    }
    void answer(bool right) {
        holdFor(GrownUpGate::HoldSeconds + 0.1);
        ASSERT_EQ(gate().stage(), GrownUpGate::Stage::Question);
        click(gate().object().path() + "/questionStage/answer" +
              std::to_string(answerWhere(right)));
    }

    FlowScene game{0};
    RecordedActions system;
};

// Each way out of the game, and how a test sees that it was taken.
struct GatedAction {
    const char* name;
    const char* scene;
    std::function<void(GateTest&)> ask;
    std::function<bool(GateTest&)> taken;
};

void PrintTo(const GatedAction& action, std::ostream* out) {
    *out << action.name;
}

class GatedActionTest : public GateTest, public ::testing::WithParamInterface<GatedAction> {};

const GatedAction kGatedActions[] = {
    {"Rate", "MainMenu", [](GateTest& t) { t.click("/MainMenu/rate"); },
     [](GateTest& t) { return t.system.openedAddresses().size() == 1; }},
    {"MoreGames", "MainMenu", [](GateTest& t) { t.click("/MainMenu/moreGames"); },
     [](GateTest& t) {
         return t.system.openedAddresses() ==
                std::vector<std::string>{ReleaseValues::Stores().googleDeveloperPage};
     }},
    {"Share", "MainMenu", [](GateTest& t) { t.click("/MainMenu/share"); },
     [](GateTest& t) { return t.system.copiedTexts().size() == 1; }},
    {"LogAndTestBanner", "Scene1",
     [](GateTest& t) {
         for (int press = 0; press < PuzzleHud::PressesBeforeBanner; ++press) {
             t.click("/4 - Infrastructure/ui/hud/toolbar/showAd");
         }
     },
     [](GateTest& t) {
         const LogViewer* viewer = t.game.engine.scene()->findObjectOfType<LogViewer>();
         return viewer && viewer->shown() && AdsController::banner();
     }},
    {"HouseCardFromTheBanner", "Scene3",
     [](GateTest& t) {
         if (!AdsSdk::instance().visibleBanner()) {
             AdsController::Instance->ShowBanner();
             t.game.frame(2);
         }
         AdsSdkHost* ads = t.game.engine.scene()->findObjectOfType<AdsSdkHost>();
         ads->bannerStrip()->getComponent<Button>()->click();
         t.game.frame();
     },
     [](GateTest&) { return AdsSdk::instance().cardOpen(); }},
};

// A tap opens the gate and nothing else; the back key or a wrong answer closes it and still
// nothing has happened; only a grown-up's hold and sum let the action go ahead.
TEST_P(GatedActionTest, GoesAheadOnlyOnceTheGateIsPassed) {
    const GatedAction& action = GetParam();
    start(action.scene);
    action.ask(*this);
    EXPECT_TRUE(gateOpen());
    EXPECT_FALSE(action.taken(*this)) << "a tap alone";
    game.key(Key::Back);
    EXPECT_FALSE(gateOpen());
    EXPECT_FALSE(action.taken(*this)) << "the back key";

    action.ask(*this);
    answer(false);
    EXPECT_FALSE(gateOpen());
    EXPECT_FALSE(action.taken(*this)) << "a wrong answer";

    action.ask(*this);
    answer(true);
    EXPECT_FALSE(gateOpen());
    EXPECT_TRUE(action.taken(*this));
    EXPECT_EQ(GrownUpGate::wrongAnswers(), 0) << "a right answer forgets the wrong ones";
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, GatedActionTest, ::testing::ValuesIn(kGatedActions),
                         testing::CaseName());

TEST_F(GateTest, OnlyAnUnbrokenHoldOfThreeSecondsBringsTheSum) {
    start("MainMenu");
    click("/MainMenu/rate");
    const SceneObject& ring = gatePart("holdStage/ring");
    holdFor(2.5);
    holdFor(2.5);
    EXPECT_EQ(gate().stage(), GrownUpGate::Stage::Hold) << "two short holds are not one long";
    EXPECT_FLOAT_EQ(ring.node().localScale.x, GrownUpGate::RingHidden) << "a let-go ring hides";
    holdFor(GrownUpGate::HoldSeconds + 0.1);
    EXPECT_EQ(gate().stage(), GrownUpGate::Stage::Question);
    for (int i = 0; i < GrownUpGate::Answers; ++i) {
        EXPECT_GE(gate().answerValue(i), 1);
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(gate().answerValue(i), gate().answerValue(j)) << "three different answers";
        }
    }
}

// At a keyboard the gate opens with the keys' focus on the hold button: Space or Enter pressed
// there and held is the hold, and the focus ring goes round the answers like any other control.
// The Enter that opened the gate holds nothing, and the Enter of the hold picks no answer.
TEST_F(GateTest, TheKeysHoldOnTheHoldButtonAndAnswerThroughTheFocusRing) {
    start("MainMenu");
    for (const Key hold : {Key::Space, Key::Enter}) {
        game.engine.focus().pointerPressed(&object("/MainMenu/rate"));
        game.key(Key::Tab);  // the first key shows the ring on the rate button
        ASSERT_EQ(game.engine.focus().focused(), &object("/MainMenu/rate"));
        game.engine.input().press(Key::Enter);
        game.seconds(GrownUpGate::HoldSeconds + 0.5);
        game.engine.input().release(Key::Enter);
        game.frame();
        ASSERT_TRUE(gateOpen());
        EXPECT_EQ(gate().stage(), GrownUpGate::Stage::Hold) << "the opening Enter holds nothing";
        EXPECT_EQ(game.engine.focus().focused(), &gatePart("holdStage/hold"));
        game.engine.input().press(hold);
        game.seconds(GrownUpGate::HoldSeconds + 0.1);
        game.engine.input().release(hold);
        game.frame();
        ASSERT_EQ(gate().stage(), GrownUpGate::Stage::Question);
        game.key(Key::Enter);
        EXPECT_TRUE(gateOpen()) << "no answer has the focus yet";
        const SceneObject& right =
            gatePart("questionStage/answer" + std::to_string(answerWhere(true)));
        for (int tab = 0; tab < 5 && game.engine.focus().focused() != &right; ++tab) {
            game.key(Key::Tab);
        }
        game.key(Key::Enter);
        EXPECT_FALSE(gateOpen());
    }
    EXPECT_EQ(system.openedAddresses().size(), 2u);
}

// Three wrong answers lock the gate for 30 seconds of this run: it opens on the lock, whose
// ring shrinks as the time runs out, and no hold brings a sum until the time is over.
TEST_F(GateTest, ThreeWrongAnswersLockItForThirtySecondsWithAShrinkingRing) {
    start("MainMenu");
    for (int wrong = 0; wrong < GrownUpGate::WrongAnswersBeforeLock; ++wrong) {
        click("/MainMenu/rate");
        answer(false);
    }
    click("/MainMenu/rate");
    ASSERT_EQ(gate().stage(), GrownUpGate::Stage::Locked);
    const SceneObject& ring = gatePart("lockStage/ring");
    const float atFirst = ring.node().localScale.x;
    holdFor(GrownUpGate::HoldSeconds + 0.1);
    EXPECT_EQ(gate().stage(), GrownUpGate::Stage::Locked) << "a hold while locked does nothing";
    game.seconds(10);
    EXPECT_LT(ring.node().localScale.x, atFirst);
    EXPECT_GT(ring.node().localScale.x, GrownUpGate::RingAtLock);
    game.key(Key::Back);
    game.seconds(GrownUpGate::LockSeconds - 10);
    click("/MainMenu/rate");
    EXPECT_EQ(gate().stage(), GrownUpGate::Stage::Hold) << "unlocked after 30 seconds";
    answer(true);
    EXPECT_EQ(system.openedAddresses().size(), 1u);
}

TEST_F(GateTest, TheCloseButtonClosesItAndNothingHappens) {
    start("MainMenu");
    click("/MainMenu/moreGames");
    click(gate().object().path() + "/close");
    EXPECT_FALSE(gateOpen());
    game.frame(5);
    EXPECT_TRUE(system.openedAddresses().empty());
    EXPECT_TRUE(FlowScene::logged("grown-up gate: closed, nothing done"));
}

TEST_F(GateTest, ItFollowsTheWindowSizeWhileOpen) {
    start("MainMenu");
    click("/MainMenu/rate");
    const CanvasScaler& scaler = *gate().object().getComponent<CanvasScaler>();
    for (const Vec2 size : {Vec2{2048, 1536}, Vec2{640, 960}}) {
        game.engine.setScreenSize(size);
        game.frame();
        EXPECT_FLOAT_EQ(scaler.scaleFactor, Gui::GetScaleFactor()) << size.x << "x" << size.y;
    }
    EXPECT_TRUE(gateOpen());
}

TEST(GateMissing, WithoutAGateInTheSceneNothingLeavesTheGame) {
    FlowScene game(1);
    game.start();
    bool ran = false;
    GrownUpGate::Ask([&ran] { ran = true; });
    game.frame();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(FlowScene::loggedError("grown-up gate: the scene has none"));
}

}  // namespace
}  // namespace tam
