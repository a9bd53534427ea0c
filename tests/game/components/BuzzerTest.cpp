/*
 * Checks when a buzzer shows its "sound" child and at which frames it plays. The fixture writes a
 * small sound file into a temporary directory, points the engine at it and starts the scene. Tests
 * then set SnappedTo and LoopIsClosed, run frames, and read the plays back from the engine's audio
 * record.
 */
#include "game/components/Buzzer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/media/SoundSource.h"
#include "game/GameScene.h"
#include "game/dragsnap/Highlight.h"
#include "game/services/AudioService.h"

namespace tam {
namespace {

using testing::GameScene;

// A buzzer created at clock 0, its slot, and an audio service that knows "Buzzer".
class BuzzerTest : public ::testing::Test {
  protected:
    BuzzerTest()
        : buzzer(game.create("buzzer").addComponent<Buzzer>()),
          marker(game.create("sound", {}, &buzzer.object())),
          slot(game.create("buzzer_c").addComponent<Highlight>()) {
        SceneObject& audio = game.create("audio");
        audio.addComponent<AudioService>();
        audio.addComponent<SoundSource>();
        // The process id keeps test runs side by side from sharing a directory, which the
        // destructor of either would delete.
        assets = std::filesystem::temp_directory_path() /
                 ("tamborel-buzzer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "sounds");
        // The literal holds zero bytes of its own, so its length must come from sizeof, less 1 for
        // the closing zero; strlen would stop after five bytes.
        const char wave[] = "RIFF\x24\0\0\0WAVEfmt ";
        std::ofstream(assets / "sounds" / "Buzzer.wav", std::ios::binary)
            .write(wave, sizeof wave - 1);
        game.engine.resources().setAssetsDir(assets.string());
        game.start();
    }
    ~BuzzerTest() override { std::filesystem::remove_all(assets); }

    // Frames at which "Buzzer" played.
    std::vector<std::int64_t> plays() {
        std::vector<std::int64_t> frames;
        for (const auto& p : game.engine.audio().played()) {
            if (p.name == "Buzzer") {
                frames.push_back(p.frame);
            }
        }
        return frames;
    }

    GameScene game;
    Buzzer& buzzer;
    SceneObject& marker;
    Highlight& slot;
    std::filesystem::path assets;
};

TEST_F(BuzzerTest, EarlyClosedLoopShowsTheMarkerAtOnceButSoundsAfterTwoPointTwoSeconds) {
    EXPECT_FALSE(marker.activeSelf());
    buzzer.SnappedTo = &slot;
    buzzer.LoopIsClosed = true;
    game.frame();
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_TRUE(plays().empty());
    // With the frame above this makes 301 frames, room for plays at 133 and 266 but not for a
    // third at 399.
    game.frame(60 * 5);
    const auto frames = plays();
    ASSERT_EQ(frames.size(), 2u);  // at just over 2.2 s and 4.4 s of the buzzer's age
    EXPECT_EQ(frames[0], 133);     // the first frame past 2.2 s: frame 1 is the start at 1/60 s
    EXPECT_EQ(frames[1] - frames[0], 133);
}

TEST_F(BuzzerTest, UnpluggedBuzzerInAClosedLoopShowsAndPlaysNothing) {
    buzzer.LoopIsClosed = true;
    // 200 frames are about 3.3 s, past the first 2.2 s, so the silence is not merely the wait
    // before a first play.
    game.frame(200);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(plays().empty());
}

TEST_F(BuzzerTest, OpeningTheLoopHidesTheMarkerAtOnce) {
    buzzer.SnappedTo = &slot;
    buzzer.LoopIsClosed = true;
    // This frame brings the marker up; without it the last check would pass on a marker that had
    // never been shown.
    game.frame();
    buzzer.LoopIsClosed = false;
    game.frame();
    EXPECT_FALSE(marker.activeSelf());
}

}  // namespace
}  // namespace tam
