/*
 * Checks that a one-shot is recorded only while the source is unmuted, enabled and on an active
 * object.
 */
#include "engine/media/SoundSource.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/media/AudioClip.h"

namespace tam::test {
namespace {

TEST_F(EngineFixture, SoundSourcePlaysOneShotsOnlyWhenItCan) {
    auto& source = scene.create("speaker").addComponent<SoundSource>();
    const AudioClip buzzer{"Buzzer", "Buzzer.wav"};
    start();
    frames();
    source.PlayOneShot(buzzer);
    source.PlayOneShot(buzzer);
    source.mute = true;
    source.PlayOneShot(buzzer);
    source.mute = false;
    source.setEnabled(false);
    source.PlayOneShot(buzzer);
    source.setEnabled(true);
    source.object().setActive(false);
    source.PlayOneShot(buzzer);
    source.Stop();
    // Only the two calls before muting are counted. The same clip twice gives two entries, and the
    // muted, disabled and inactive calls add none.
    ASSERT_EQ(engine.audio().played().size(), 2u);
    EXPECT_EQ(engine.audio().played()[0].name, "Buzzer");
    EXPECT_EQ(engine.audio().played()[0].frame, 1);
}

}  // namespace
}  // namespace tam::test
