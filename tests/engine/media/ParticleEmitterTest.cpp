/*
 * Tests how particles are emitted by hand, at a rate and in a burst, and how they age, fade and
 * fall. The tests set the emitter's fields before start() and then run frames of a chosen length,
 * so that each expected value can be worked out.
 */
#include "engine/media/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/EngineFixture.h"

namespace tam::test {
namespace {

TEST_F(EngineFixture, ParticleEmitterThrowsOutAtMostItsMaximumAndLetsThemFade) {
    SceneObject& spark = scene.create("spark");
    spark.node().localPosition = {2, 3, 0};
    auto& emitter = spark.addComponent<ParticleEmitter>();
    emitter.maxParticles = 10;
    emitter.lifetime = 0.5f;
    emitter.startColor = {1, 0.5f, 0, 0.8f};
    start();
    emitter.Emit(4);
    ASSERT_EQ(emitter.particles().size(), 4u);
    EXPECT_EQ(emitter.particles()[0].position, (Vec2{2, 3}));
    EXPECT_EQ(emitter.particles()[0].color.g, 0.5f);
    const auto* storage = emitter.particles().data();
    // Only 6 more fit under the maximum of 10, and the total counts those, not the 100 asked for.
    emitter.Emit(100);
    EXPECT_EQ(emitter.particles().size(), 10u);
    EXPECT_EQ(emitter.emittedTotal(), 10);
    EXPECT_EQ(emitter.particles().data(), storage) << "emitting reuses the storage of Awake";

    frames(1, 0.25f);
    // 0.25 of 0.5 seconds leaves 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(emitter.particles()[0].color.a, 0.4f, 1e-4) << "half its life: half its alpha";
    frames(1, 0.25f);
    EXPECT_TRUE(emitter.particles().empty());
}

TEST_F(EngineFixture, ParticleEmitterWithARateEmitsWhilePlaying) {
    auto& emitter = scene.create("smoke").addComponent<ParticleEmitter>();
    emitter.emissionRate = 10;
    emitter.lifetime = 100;
    start();
    // Ten frames of 0.1 seconds at 10 a second give 10 particles.
    frames(10, 0.1f);
    EXPECT_EQ(emitter.emittedTotal(), 10);
    emitter.playing = false;
    frames(10, 0.1f);
    EXPECT_EQ(emitter.emittedTotal(), 10);
}

TEST_F(EngineFixture, ParticleEmitterBurstsOverItsAreaAndDragEndsTheFallAtASteadySpeed) {
    SceneObject& snow = scene.create("snow");
    snow.node().localPosition = {0, 5, 0};
    auto& emitter = snow.addComponent<ParticleEmitter>();
    emitter.burst = 50;
    emitter.emitArea = {10, 0};
    emitter.startSpeed = 0;
    emitter.gravity = 0.1f;
    emitter.drag = 1;
    emitter.lifetime = 100;
    start();
    // A frame of no length leaves the particles where they started, so y is still exactly 5.
    frames(1, 0);
    ASSERT_EQ(emitter.emittedTotal(), 50) << "the burst, before the first frame";
    float left = 0;
    float right = 0;
    for (const auto& p : emitter.particles()) {
        EXPECT_EQ(p.position.y, 5);
        EXPECT_LE(std::abs(p.position.x), 5);
        left = std::min(left, p.position.x);
        right = std::max(right, p.position.x);
    }
    EXPECT_LT(left, -3) << "spread over the area";
    EXPECT_GT(right, 3);
    // Ten seconds are enough to settle at 0.1 * 9.81 / 1 = 0.981 downwards.
    frames(600, 1.0f / 60);
    EXPECT_NEAR(emitter.particles()[0].velocity.y, -0.981f, 0.02f) << "gravity / drag";
}

}  // namespace
}  // namespace tam::test
