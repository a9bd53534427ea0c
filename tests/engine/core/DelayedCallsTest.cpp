/*
 * Checks when operations queued by name with Invoke run, in which order, and what keeps them from
 * running. Each test begins with two started recorders, an empty journal and game time at 0.25. It
 * then queues calls, steps frames and compares the journal with the calls expected by then.
 */
#include "engine/core/DelayedCalls.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/EngineFixture.h"

namespace tam::test {
namespace {

using Journal = std::vector<std::string>;

class DelayedCall : public EngineFixture {
  protected:
    // Ignoring Update only keeps it out of the journal; actions set with on("Update") still run.
    // The first frame gets the Start hooks over with, and take() drops them along with Awake and
    // OnEnable.
    DelayedCall() {
        lamp = &recorded("lamp");
        horn = &recorded("horn");
        lamp->ignored.push_back("Update");
        horn->ignored.push_back("Update");
        start();
        frames(1, kFrame);  // game time 0.25
        take();
    }
    // A quarter is exact in binary, so the summed frame times meet due times such as 0.75 without
    // rounding.
    static constexpr float kFrame = 0.25f;
    HookRecorder* lamp;
    HookRecorder* horn;
};

TEST_F(DelayedCall, RunsOnGameTimeCountedFromTheFrameItWasAskedIn) {
    lamp->Invoke("Ping", 0.5f);  // from 0.25: due at 0.75
    frames(1, kFrame);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(lamp->IsInvoking("Ping"));
    // Game time reaches exactly 0.75 here: a call runs when its due time is reached, not only once
    // it is passed.
    frames(1, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.Ping"}));
    EXPECT_FALSE(lamp->IsInvoking("Ping"));
}

TEST_F(DelayedCall, AskedFromUpdateCountsFromThatFramesTime) {
    bool asked = false;
    lamp->on("Update", [&] {
        if (!asked) {
            lamp->Invoke("Ping", 0.5f);
            asked = true;
        }
    });
    // Counted from the frame before, the call would be due at 0.75 and run in the second of these
    // frames.
    frames(2, kFrame);  // asked at 0.5, due at 1.0
    EXPECT_TRUE(take().empty());
    frames(1, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.Ping"}));
}

TEST_F(DelayedCall, RunInTheOrderTheyFallDueThenTheOrderAsked) {
    lamp->Invoke("Ping", 0.4f);
    horn->Invoke("Ping", 0.1f);
    lamp->Invoke("Pong", 0.1f);
    horn->Invoke("Pong", 0.0f);
    // One long frame makes all four due together. The two with a delay of 0.1 tie, so horn.Ping,
    // asked first, goes before lamp.Pong.
    frames(1, 1.0f);
    EXPECT_EQ(take(), (Journal{"horn.Pong", "horn.Ping", "lamp.Pong", "lamp.Ping"}));
}

TEST_F(DelayedCall, NeverRunWhileTimeStandsStill) {
    lamp->Invoke("Ping", 0.1f);
    engine.time().timeScale = 0;
    frames(100, kFrame);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(lamp->IsInvoking("Ping"));
    engine.time().timeScale = 1;
    frames(1, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.Ping"}));
}

TEST_F(DelayedCall, CallAskedByADelayedCallWaitsForTheNextFrame) {
    // Pong is due at once, yet it must wait: if new calls joined the running pass, one that asks
    // for itself with no delay would never let the frame end.
    lamp->on("Ping", [&] { lamp->Invoke("Pong", 0); });
    lamp->Invoke("Ping", 0);
    frames(1, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.Ping"}));
    frames(1, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.Pong"}));
}

TEST_F(DelayedCall, CancelledDestroyedAndSwitchedOffTargetsAreNotCalled) {
    lamp->Invoke("Ping", 0.1f);
    lamp->Invoke("Pong", 0.1f);
    lamp->CancelInvoke("Ping");
    EXPECT_FALSE(lamp->IsInvoking("Ping"));
    EXPECT_TRUE(lamp->IsInvoking("Pong"));
    // Due at 0.55, while the horn goes at the end of the frame at 0.5. The `horn` pointer must not
    // be used after these frames.
    horn->Invoke("Ping", 0.3f);  // due after the end of the frame that destroys the horn
    engine.destroy(horn->object());
    frames(2, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.Pong", "horn.OnDisable", "horn.OnDestroy"}));

    lamp->Invoke("Ping", 0.1f);
    // The call falls due while the lamp is inactive and is dropped, not kept: switching the lamp
    // on again does not bring it back.
    lamp->object().setActive(false);
    frames(1, kFrame);
    lamp->object().setActive(true);
    frames(1, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.OnDisable", "lamp.OnEnable"}));
}

TEST_F(DelayedCall, UnknownOperationIsAnErrorAndNothingIsQueued) {
    // The name is looked up when the call is asked for, so the error is there without a frame
    // being run.
    lamp->Invoke("Explode", 0.1f);
    EXPECT_FALSE(lamp->IsInvoking("Explode"));
    EXPECT_EQ(errors(),
              (Journal{"delayed call of unknown operation HookRecorder.Explode on /lamp"}));
}

TEST_F(DelayedCall, FaultInACallIsLoggedAndTheOthersRun) {
    lamp->on("Ping", [] { throw std::runtime_error("fuse blown"); });
    // An int carries no message, so its log line ends after the path. The recorder writes its
    // entry before the action runs, so the faulty calls still show in the journal.
    horn->on("Ping", [] { throw 7; });
    lamp->Invoke("Ping", 0);
    horn->Invoke("Ping", 0);
    lamp->Invoke("Pong", 0);
    frames(1, kFrame);
    EXPECT_EQ(take(), (Journal{"lamp.Ping", "horn.Ping", "lamp.Pong"}));
    EXPECT_EQ(errors(), (Journal{"HookRecorder.Ping failed on /lamp: fuse blown",
                                 "HookRecorder.Ping failed on /horn"}));
}

}  // namespace
}  // namespace tam::test
