#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/session/Engine.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/AdsSdkHost.h"

namespace tam::testing {

// A running scene with a fresh ads SDK; notifications arrive as frames are stepped, and the
// clock moves a sixtieth of a second with each.
class AdsScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Clock::setCurrent(&clock);
        engine.setScene(std::make_unique<Scene>("Ads", 1));
    }
    void TearDown() override {
        Clock::setCurrent(nullptr);
        Log::setStderr(true);
    }

    void frames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            clock.advance(1.0 / 60);
            engine.frame(1 / 60.0f);
        }
    }
    AdsSdkHost* host() const { return engine.scene()->findObjectOfType<AdsSdkHost>(); }

    ManualClock clock;
    Engine engine;
};

}  // namespace tam::testing
