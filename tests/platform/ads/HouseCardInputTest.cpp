#include <gtest/gtest.h>

#include <memory>

#include "backend/headless/HeadlessBackend.h"
#include "engine/input/UiPointer.h"
#include "engine/scripting/ScriptExecutor.h"
#include "engine/scripting/ScriptParser.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsScene.h"
#include "platform/ads/AdsSdkHost.h"
#include "platform/ads/InterstitialAd.h"

namespace tam {
namespace {

// While a house card is up, a child's touches must not move the pieces behind it; the card's
// close control still works.
class HouseCardInputTest : public testing::AdsScene {
  protected:
    void SetUp() override {
        AdsScene::SetUp();
        frames();
    }

    void openCard() {
        interstitial->loadAd(AdRequest::Builder().tagForChildDirectedTreatment(true).build());
        frames();
        interstitial->show();
        frames();
        ASSERT_TRUE(host()->cardShown());
    }
    // A full tap of one finger; true when a control took it.
    bool tap(Vec2 at) {
        const bool taken = pointer.press(0, at);
        pointer.release(0, at);
        frames();
        return taken;
    }

    UiPointer& pointer = engine.pointer();
    std::shared_ptr<InterstitialAd> interstitial = InterstitialAd::create("unit-i");
};

TEST_F(HouseCardInputTest, TheBoardGetsTouchesOnlyWhileNoCardIsUp) {
    const Vec2 boardSpot{300, 300};
    EXPECT_FALSE(tap(boardSpot));
    openCard();
    EXPECT_TRUE(tap(boardSpot));
    EXPECT_TRUE(host()->cardShown());
}

// A script plays as a child does: its drag cannot pass the card to reach the board.
TEST_F(HouseCardInputTest, AScriptedDragDoesNotPassTheCard) {
    int boardPresses = 0;
    const Subscription pressing = engine.touch().FingerDown.subscribe(
        [&](TouchService&, const FingerEvent&) { ++boardPresses; });
    HeadlessBackend backend(engine);
    const auto play = [&] {
        const std::optional<Script> script =
            ScriptParser::parse("drag 300,300 400,400 3\ntap 300,300", "card.txt");
        EXPECT_TRUE(script);
        return ScriptExecutor(engine, backend, [&backend] { backend.step(); }).run(*script);
    };
    ASSERT_EQ(play(), ExitStatus::Ok);
    EXPECT_EQ(boardPresses, 2) << "without a card the board takes the presses";

    openCard();
    ASSERT_EQ(play(), ExitStatus::Ok);
    EXPECT_EQ(boardPresses, 2);
    EXPECT_TRUE(host()->cardShown());
}

TEST_F(HouseCardInputTest, TheCloseControlStillClosesTheCard) {
    openCard();
    SceneObject& close = *host()->closeControl();
    EXPECT_TRUE(tap(Canvas::of(close)->screenPosition(close)));
    EXPECT_FALSE(host()->cardShown());
}

}  // namespace
}  // namespace tam
