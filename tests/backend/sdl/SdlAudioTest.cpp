/*
 * Checks the sound backend against real SDL audio drivers chosen through the SDL_AUDIODRIVER
 * environment variable. The fixture writes a playable two-second tone and an unplayable file into
 * a temporary folder, and the tests turn these into clips, play them and ask what is still
 * sounding, what was recorded and what was logged. The variable has to be set before a device is
 * opened, so a test that wants another driver changes it before it creates its SdlAudio.
 */
#include "backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"

namespace tam {
namespace {

namespace fs = std::filesystem;

// Writes the low `bytes` bytes of `value`, lowest first, which is the byte order of WAV files. For
// example, 22050 is 0x5622, so two bytes come out as 0x22, 0x56.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit tone of `seconds`.
void writeTone(const fs::path& file, double seconds) {
    constexpr std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers plus two bytes per sample.
    // Two seconds are 44100 samples, so the data size is 88200 and this field 88236.
    put(out, 36 + samples * 2, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A negative sample keeps its two's complement bits: -8000 becomes 0xE0C0 and is written
        // as C0 E0.
        put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))),
            2);
    }
}

// The dummy driver is a sound device that plays into nothing, on any machine.
class SdlAudioTest : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    SdlAudioTest()
        : dir_(fs::temp_directory_path() / ("tamborel-audio-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        writeTone(dir_ / "Buzzer.wav", 2.0);
        std::ofstream(dir_ / "broken.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEjunkjunkjunk";
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Tests count or inspect recent log lines, so those of earlier tests must not remain.
        Log::clearRecent();
    }
    ~SdlAudioTest() override {
        ::unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir_);
    }
    AudioClip clip(const std::string& name) const {
        return {name, (dir_ / (name + ".wav")).string()};
    }

    fs::path dir_;
};

TEST_F(SdlAudioTest, OneShotsOverlapAndStopEndsOnlyTheirSource) {
    SdlAudio audio;
    audio.open();
    ASSERT_TRUE(audio.hasDevice());
    // Both values are 0 on purpose: a source is told apart by its address, not by what it holds.
    const int lamp = 0;
    const int buzzer = 0;
    audio.play(clip("Buzzer"), 1, &buzzer);
    audio.play(clip("Buzzer"), 0.5f, &buzzer);
    audio.play(clip("Buzzer"), 1, &lamp);
    // The tone lasts two seconds, so both sounds are still running when they are counted.
    EXPECT_EQ(audio.playing(&buzzer), 2);
    audio.stop(&buzzer);
    EXPECT_EQ(audio.playing(&buzzer), 0);
    EXPECT_EQ(audio.playing(&lamp), 1);
    // The record of played sounds keeps all three, though two have been stopped.
    EXPECT_EQ(audio.played().size(), 3u);
    audio.setMasterVolume(0.5f);
    EXPECT_EQ(audio.masterVolume(), SDL_MIX_MAXVOLUME / 2);
}

// SDL's disk driver plays into a file: what the game's sounds add up to can be read back.
TEST_F(SdlAudioTest, TheDevicePlaysTheSoundAtItsVolume) {
    const fs::path played = dir_ / "played.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    {
        // The inner scope destroys the audio object before the file is read back.
        SdlAudio audio;
        audio.open();
        audio.open();
        ASSERT_TRUE(audio.hasDevice());
        const int source = 0;
        audio.play(clip("Buzzer"), 0.5f, &source);
        // Gives the device 300 ms to play. The tone repeats about every 63 samples, so this is
        // plenty to catch its peak.
        SDL_Delay(300);
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(played, std::ios::binary);
    std::int16_t sample = 0;
    int loudest = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        // Widening to int first lets even -32768 have an absolute value.
        loudest = std::max(loudest, std::abs(int{sample}));
    }
    // The tone swings to 8000; at half volume to about 4000.
    EXPECT_NEAR(loudest, 4000, 300);
}

TEST_F(SdlAudioTest, ManyOverlappingSoundsGetMoreChannels) {
    SdlAudio audio;  // opened by the first sound
    const int source = 0;
    for (int i = 0; i < 40; ++i) {
        audio.play(clip("Buzzer"), 1, &source);
    }
    EXPECT_EQ(audio.playing(&source), 40);
}

TEST_F(SdlAudioTest, BrokenSoundIsReportedOnceAndSilentButRecorded) {
    SdlAudio audio;
    audio.open();
    const int source = 0;
    audio.play(clip("broken"), 1, &source);
    audio.play(clip("broken"), 1, &source);
    EXPECT_EQ(audio.playing(&source), 0);
    EXPECT_EQ(audio.played().size(), 2u);
    int lines = 0;
    for (const auto& line : Log::recent()) {
        // The comparison adds 1 for a matching line and 0 for another.
        lines += line.text.find("sound broken cannot be played") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(SdlAudioTest, NoSoundDeviceIsOneInformationLineAndSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    audio.open();
    EXPECT_FALSE(audio.hasDevice());
    const int source = 0;
    // With no device these calls must still be harmless, and the sound is still recorded.
    audio.play(clip("Buzzer"), 1, &source);
    audio.setMasterVolume(0.5f);
    audio.stop(&source);
    EXPECT_EQ(audio.played().size(), 1u);
    ASSERT_FALSE(Log::recent().empty());
    EXPECT_EQ(Log::recent().back().level, LogLevel::Info);
    EXPECT_NE(Log::recent().back().text.find("no sound device"), std::string::npos);
}

}  // namespace
}  // namespace tam
