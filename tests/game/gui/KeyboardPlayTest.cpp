#include "game/gui/KeyboardPlay.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/files/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayStack.h"
#include "game/components/RotateButton.h"
#include "game/components/Slider.h"
#include "game/components/Switch.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"
#include "game/gui/FlowScene.h"
#include "game/gui/LevelChooser.h"

namespace tam {
namespace {

using testing::FlowScene;

// The game's own levels and menu, from the assets, played with the keys.
class KeyboardPlayTest : public ::testing::Test {
  public:
    void SetUp() override {
        Log::setStderr(false);
        game.engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
        SceneLoader::registerBuildList(game.engine);
    }
    void TearDown() override { Log::setStderr(true); }

    void start(const std::string& scene) {
        game.engine.setScene(game.engine.scenes().build(scene));
        game.frame(2);
    }
    SceneObject& object(const std::string& path) {
        SceneObject* found = game.engine.scene()->findPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    void keys(std::initializer_list<Key> pressed) {
        for (const Key k : pressed) {
            game.key(k);
        }
    }
    KeyboardPlay& keyboard() { return *game.engine.scene()->findObjectOfType<KeyboardPlay>(); }
    const Highlight* slotOf(const std::string& piece) {
        return object(piece).getComponent<Puzzle>()->SnappedTo.get();
    }
    bool markerLit(const std::string& slot) {
        return object("/board/" + slot + "/marker").activeSelf();
    }
    int sounds(std::string_view name) {
        int count = 0;
        for (const auto& played : game.engine.audio().played()) {
            count += played.name == name ? 1 : 0;
        }
        return count;
    }
    // The battery of level 1 carried from the tray to its slot as the keys' script does.
    void placeTheBattery() {
        keys({Key::Tab, Key::Enter, Key::Left, Key::Down, Key::Down, Key::Left, Key::Enter});
        game.frame(10);
    }

    FlowScene game{0};
};

// The carried piece lights its own slot's marker only, as under a finger, and snaps there.
TEST_F(KeyboardPlayTest, TheArrowsCarryAPieceOverTheSlotsAndEnterDropsItWhereItsMarkerShows) {
    start("Scene1");
    keys({Key::Tab, Key::Enter});
    ASSERT_TRUE(keyboard().Carrying());
    EXPECT_EQ(keyboard().CarriedPiece(), &object("/pieces/battery"));
    EXPECT_FLOAT_EQ(object("/pieces/battery").node().localScale.x, 1) << "lifted, full size";
    keys({Key::Left});
    EXPECT_FALSE(markerLit("corner_tr_c")) << "a wire's slot shows nothing for the battery";
    keys({Key::Down, Key::Down, Key::Left});
    EXPECT_EQ(game.engine.focus().focused(), &object("/board/battery_c"));
    EXPECT_TRUE(markerLit("battery_c"));
    keys({Key::Enter});
    EXPECT_FALSE(keyboard().Carrying());
    EXPECT_EQ(slotOf("/pieces/battery"), object("/board/battery_c").getComponent<Highlight>());
    EXPECT_EQ(sounds("snap"), 1);
    EXPECT_EQ(game.engine.focus().focused(), &object("/pieces/battery")) << "the ring stays on it";
    EXPECT_FALSE(game.engine.touch().anyFingerDown());
}

TEST_F(KeyboardPlayTest, EscapeWhileCarryingPutsThePieceBackAndOtherwiseIsTheBackKey) {
    start("Scene1");
    placeTheBattery();
    keys({Key::Enter, Key::Up, Key::Back});
    EXPECT_FALSE(keyboard().Carrying());
    game.frame(20);
    EXPECT_EQ(slotOf("/pieces/battery"), object("/board/battery_c").getComponent<Highlight>())
        << "back in the slot it was taken from";
    EXPECT_EQ(OverlayStack::topmost(), nullptr) << "that Escape opened nothing";
    keys({Key::Tab, Key::Enter, Key::Left, Key::Back});
    game.frame(20);
    const auto home =
        game.engine.scene()->findObjectOfType<HighlightManager>()->HomeOf(object("/pieces/bulb"));
    ASSERT_TRUE(home);
    EXPECT_EQ(object("/pieces/bulb").node().position().xy(), home->xy()) << "back home";
    keys({Key::Back});
    EXPECT_TRUE(object("/4 - Infrastructure/ui/Forms/pauseForm").activeSelf())
        << "with nothing carried Escape pauses";
}

// A form opening over a carried piece (a finger on pause, the level's end) puts it back; a
// finger's drag keeps its piece, and the keys take nothing while it lasts.
TEST_F(KeyboardPlayTest, NeitherAFormNorAFingerLeavesAPieceBetweenPlaces) {
    start("Scene1");
    keys({Key::Tab, Key::Enter, Key::Left});
    ASSERT_TRUE(keyboard().Carrying());
    object("/4 - Infrastructure/ui/hud/display/pause").getComponent<Button>()->click();
    game.frame(2);
    EXPECT_FALSE(keyboard().Carrying());
    EXPECT_FALSE(game.engine.touch().anyFingerDown());
    game.key(Key::Back);  // the pause form closes, and the battery goes on home
    game.frame(30);
    EXPECT_EQ(slotOf("/pieces/battery"), nullptr);
    const auto* pairing = game.engine.scene()->findObjectOfType<HighlightManager>();
    EXPECT_EQ(object("/pieces/battery").node().position().xy(),
              pairing->HomeOf(object("/pieces/battery"))->xy());

    const Vec3 bulb = object("/pieces/bulb").node().position();
    game.press(bulb);
    game.moveTo(bulb + Vec3{-1, 0, 0});
    keys({Key::Tab, Key::Enter});
    EXPECT_FALSE(keyboard().Carrying()) << "the finger's drag has the board";
    game.drag(bulb + Vec3{-1, 0, 0}, object("/board/bulb_c").node().position());
    EXPECT_EQ(slotOf("/pieces/bulb"), object("/board/bulb_c").getComponent<Highlight>());
}

TEST_F(KeyboardPlayTest, SpaceTapsTheRotateButtonAndALever) {
    start("Scene6");
    auto* rotate = game.engine.scene()->findObjectOfType<RotateButton>();
    ASSERT_NE(rotate, nullptr);
    game.key(Key::Tab);
    game.engine.focus().focus(&rotate->object());
    const bool turned = rotate->useDest;
    game.key(Key::Space);
    EXPECT_NE(rotate->useDest, turned);

    start("Scene4");
    auto* lever = game.engine.scene()->findObjectOfType<Switch>();
    ASSERT_NE(lever, nullptr);
    game.key(Key::Tab);
    game.engine.focus().focus(lever->stick.get());
    const bool on = lever->On;
    game.key(Key::Enter);
    game.frame(30);
    EXPECT_NE(lever->On, on);
    EXPECT_FALSE(keyboard().Carrying()) << "the lever is tapped, the switch stays put";
}

// A knob has no slots: the arrows move it along its track, and its track's ends hold it.
TEST_F(KeyboardPlayTest, TheArrowsMoveAKnobAlongItsTrack) {
    start("Scene2");
    const auto* knob = game.engine.scene()->findObjectOfType<Slider>();
    ASSERT_NE(knob, nullptr);
    game.key(Key::Tab);
    game.engine.focus().focus(&knob->object());
    const float before = knob->Power();
    keys({Key::Enter, Key::Left, Key::Left});
    EXPECT_TRUE(keyboard().Carrying());
    EXPECT_NEAR(knob->Power(), before + 2 * KeyboardPlay::KnobStep / knob->maxMove, 1e-3f);
    for (int i = 0; i < 20; ++i) {
        game.key(Key::Right);
    }
    keys({Key::Enter});
    EXPECT_FALSE(keyboard().Carrying());
    EXPECT_NEAR(knob->Power(), 0, 1e-3f) << "held at the right end";
    EXPECT_FALSE(game.engine.touch().anyFingerDown());
}

// LevelChosen reads the control that has the input focus: the level button a finger pressed,
// or the one the keys are on.
TEST_F(KeyboardPlayTest, TheLevelChosenIsTheButtonPressedOrTheOneTheKeysAreOn) {
    game.store("MaxEverPlayedLevel", 9);
    start("MainMenu");
    const std::string chooser = "/MainMenu/levelChooser/";
    object("/MainMenu/levels").getComponent<Button>()->click();
    game.seconds(1);
    SceneObject& third = object(chooser + "l3");
    const Vec2 at = Canvas::of(third)->screenPosition(third);
    game.engine.pointer().press(0, at);
    game.frame();
    EXPECT_EQ(game.engine.focusedControl.get(), &third) << "the press moved the focus";
    game.engine.pointer().release(0, at);
    game.seconds(LevelChooser::LoadDelaySeconds + 0.1);
    EXPECT_EQ(game.sceneName(), "Scene3");

    start("MainMenu");
    object("/MainMenu/levels").getComponent<Button>()->click();
    game.seconds(1);
    game.engine.focus().pointerPressed(&object(chooser + "l5"));
    keys({Key::Enter, Key::Enter});  // the first shows the ring, the second presses
    game.seconds(LevelChooser::LoadDelaySeconds + 0.1);
    EXPECT_EQ(game.sceneName(), "Scene5");
}

// A child bangs the keyboard over a level: many keys a frame, keys held, Escape and Enter on the
// forms that open. Nothing breaks, no finger of the keys stays down, and every piece of a level
// still on screen is in a slot or at home.
TEST_F(KeyboardPlayTest, AKeyboardBangedByAChildLeavesNoPieceBetweenPlaces) {
    static constexpr Key kKeys[] = {Key::Tab,   Key::Shift, Key::Enter, Key::Space, Key::Left,
                                    Key::Right, Key::Up,    Key::Down,  Key::Back};
    std::mt19937 random(7);
    start("Scene1");
    Input& input = game.engine.input();
    for (int frame = 0; frame < 900; ++frame) {
        for (int k = 0; k < 3; ++k) {
            const Key key = kKeys[random() % std::size(kKeys)];
            random() % 2 ? input.press(key) : input.release(key);
        }
        game.frame();
        if (game.sceneName() != "Scene1") {
            start("Scene1");
        }
    }
    for (const Key key : kKeys) {
        input.release(key);
    }
    game.frame();
    if (keyboard().Carrying()) {
        game.key(Key::Back);
    }
    EXPECT_FALSE(keyboard().Carrying());
    // Whatever is still open closes, so that a piece on its way home gets there.
    for (int i = 0; i < 5 && OverlayStack::topmost(); ++i) {
        game.key(Key::Back);
    }
    game.frame(60);
    EXPECT_FALSE(game.engine.touch().anyFingerDown());
    const auto* pairing = game.engine.scene()->findObjectOfType<HighlightManager>();
    ASSERT_NE(pairing, nullptr);
    for (std::size_t i = 0; i < object("/pieces").node().childCount(); ++i) {
        const SceneObject& piece = object("/pieces").node().child(i).object();
        const auto* puzzle = piece.getComponent<Puzzle>();
        if (puzzle && !puzzle->SnappedTo) {
            EXPECT_EQ(piece.node().position().xy(), pairing->HomeOf(piece)->xy()) << piece.path();
        }
    }
    EXPECT_FALSE(FlowScene::loggedError("")) << "no error line";
}

}  // namespace
}  // namespace tam
