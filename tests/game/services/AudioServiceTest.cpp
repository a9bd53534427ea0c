#include "game/services/AudioService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioOutput.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

namespace fs = std::filesystem;

// Keeps the sounds that are playing per source, so that Stop can be seen.
class PlayingAudio : public AudioOutput {
  public:
    // Nothing ends by itself here: an entry stays until stop is called for its source, so the size
    // of the list counts overlapping plays.
    void play(const AudioClip& clip, float, const void* source) override {
        playing.push_back({clip.name, source});
    }
    void stop(const void* source) override {
        // Drops every entry of this source, so one call ends two plays of the same source
        // together.
        std::erase_if(playing, [source](const auto& p) { return p.second == source; });
    }
    void setMasterVolume(float) override {}
    std::vector<std::pair<std::string, const void*>> playing;
};

// A scene with one audio service and its sound source, and an assets folder holding the
// sound "Buzzer" and a file "Broken" that is not a sound.
class AudioServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        // The recent lines are shared by the whole process; without this, errorLines() would count
        // errors from an earlier test.
        Log::clearRecent();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        assets = fs::temp_directory_path() / ("tamborel-audio-" + std::to_string(::getpid()));
        fs::create_directories(assets / "sounds");
        const char wave[] = "RIFF\x24\0\0\0WAVEfmt ";
        // The header holds zero bytes, so it is written by length; as a C string it would end
        // after five bytes. The minus one leaves out the closing zero, giving 16 bytes.
        std::ofstream(assets / "sounds" / "Buzzer.wav", std::ios::binary)
            .write(wave, sizeof wave - 1);
        std::ofstream(assets / "sounds" / "Broken.wav", std::ios::binary)
            << "this is no sound at all";
        engine.resources().setAssetsDir(assets.string());
        engine.setAudio(&audio);
    }
    void TearDown() override {
        fs::remove_all(assets);
        Log::setStderr(true);
    }

    // Returns the service after one frame. With withSource false no source is made and `source`
    // stays null.
    AudioService& start(bool withSource = true) {
        auto scene = std::make_unique<Scene>("Audio", 1);
        SceneObject& object = scene->create("audio");
        auto& service = object.addComponent<AudioService>();
        if (withSource) {
            source = &object.createChild("source").addComponent<SoundSource>();
        }
        // Moving the pointer hands over ownership but leaves the scene where it is, so `service`
        // still refers to the same component.
        engine.setScene(std::move(scene));
        engine.frame(0.016f);
        return service;
    }

    static int errorLines() {
        int count = 0;
        for (const LogLine& line : Log::recent()) {
            count += line.level == LogLevel::Error ? 1 : 0;
        }
        return count;
    }

    fs::path assets;
    // Stands before the engine because members are destroyed in reverse order: the engine, which
    // was given this address, goes first.
    PlayingAudio audio;
    Engine engine;
    SoundSource* source = nullptr;
};

TEST_F(AudioServiceTest, StartedServiceIsTheInstanceAndPlaysOnItsSource) {
    AudioService& service = start();
    EXPECT_EQ(AudioService::Instance, &service);
    EXPECT_EQ(AudioService::normalSource(), source);
    service.PlaySound("Buzzer");
    ASSERT_EQ(audio.playing.size(), 1u);
    EXPECT_EQ(audio.playing[0].first, "Buzzer");
    EXPECT_EQ(audio.playing[0].second, source);
}

TEST_F(AudioServiceTest, NothingPlaysOrLoadsWhenSilencedOrNameless) {
    AudioService& service = start();
    AudioService::SetSoundOn(false);
    service.PlaySound("Missing");
    service.PlaySound("Buzzer");
    // The switch is on again before the empty name is tried, so it is the name alone that keeps
    // this call silent.
    AudioService::SetSoundOn(true);
    service.PlaySound("");
    EXPECT_TRUE(audio.playing.empty());
    EXPECT_EQ(errorLines(), 0);  // "Missing" was never looked for
}

TEST_F(AudioServiceTest, BadResourceIsReportedOnceAndNeverPlays) {
    AudioService& service = start();
    for (const char* name : {"Missing", "Broken"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the single error expected below belongs to two plays of this
        // name.
        Log::clearRecent();
        service.PlaySound(name);
        service.PlaySound(name);
        EXPECT_EQ(errorLines(), 1);
    }
    EXPECT_TRUE(audio.playing.empty());
}

TEST_F(AudioServiceTest, QuickPlaysOverlapAndStopEndsThemAll) {
    AudioService& service = start();
    service.PlaySound("Buzzer");
    service.PlaySound("Buzzer");
    EXPECT_EQ(audio.playing.size(), 2u);
    service.Stop();
    EXPECT_TRUE(audio.playing.empty());
}

TEST_F(AudioServiceTest, ExtraPlayerIsUsedOnlyWhenAssigned) {
    AudioService& service = start();
    // No extra source is assigned yet, so this play falls back to the normal source and becomes
    // entry 0; the same call after the assignment becomes entry 1.
    service.PlaySound("Buzzer", true);
    SoundSource& extra = engine.scene()->create("extra").addComponent<SoundSource>();
    AudioService::extraSource = &extra;
    service.PlaySound("Buzzer", true);
    ASSERT_EQ(audio.playing.size(), 2u);
    EXPECT_EQ(audio.playing[0].second, source);
    EXPECT_EQ(audio.playing[1].second, &extra);
}

TEST_F(AudioServiceTest, ServiceWithoutSourceSaysSoOnceAndStaysSilent) {
    AudioService& service = start(false);
    EXPECT_EQ(errorLines(), 1);
    service.PlaySound("Buzzer");
    service.Stop();
    EXPECT_TRUE(audio.playing.empty());
}

TEST_F(AudioServiceTest, LevelEndAndGameOverSoundsIgnoreTheSwitch) {
    AudioService& service = start();
    service.levelEndSound = "Buzzer";
    AudioService::SetSoundOn(false);
    service.MakeLevelEndSound();
    service.MakeGameOverSound();  // no clip set: nothing
    EXPECT_EQ(audio.playing.size(), 1u);
}

}  // namespace
}  // namespace tam
