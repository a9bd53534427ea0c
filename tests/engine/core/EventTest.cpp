/*
 * Pins down what raising an event does when its handlers change that event while the raise is
 * running. Handlers append their name and argument to one shared list, and a test compares what a
 * single raise wrote with the expected order. A subscription handle owns its handler's place in
 * the event, so the fixture keeps the handles alive and tests end them by reset, move or
 * assignment. The later tests remove, add, clear, re-raise and throw from inside handlers.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EventArgs.h"

namespace tam::test {
namespace {

struct Panel {};
using Calls = std::vector<std::string>;

// Three handlers a, b, c that write their name; the test makes one of them do more. The
// fixture keeps their subscriptions.
class EventRaise : public ::testing::Test {
  protected:
    // Returns a reference that tests hold across later calls, even ones made from inside a
    // handler. That works because emplace_back on a deque leaves references to existing elements
    // valid; a vector could move them.
    Subscription& add(const std::string& name, std::function<void()> extra = {}) {
        return kept.emplace_back(
            event.subscribe([this, name, extra](Panel&, const EventArgs<int>& args) {
                // The entry is written before the extra work, so a handler that throws still shows
                // up in the list.
                calls.push_back(name + std::to_string(args.Value));
                if (extra) {
                    extra();
                }
            }));
    }
    Calls raise(int value) {
        event.raise(panel, {value});
        // Hands the entries over and empties the list, so consecutive raises are compared
        // separately. If the raise throws, this line is not reached and the entries stay.
        return std::exchange(calls, {});
    }

    Panel panel;
    Event<Panel, EventArgs<int>> event;
    Calls calls;
    // Declared last and so destroyed first: the handles let go while the event and the list still
    // exist.
    std::deque<Subscription> kept;
};

TEST_F(EventRaise, CallsHandlersInSubscriptionOrderUntilUnsubscribed) {
    EXPECT_FALSE(event.hasHandlers());
    Subscription& a = add("a");
    add("b");
    EXPECT_TRUE(event.hasHandlers());
    EXPECT_EQ(raise(1), (Calls{"a1", "b1"}));
    a.reset();
    // Resetting an already emptied handle, or a default one on the next line, has to do nothing.
    a.reset();
    Subscription{}.reset();
    EXPECT_EQ(raise(2), (Calls{"b2"}));
}

TEST_F(EventRaise, ASubscriptionUnsubscribesWhenItGoesAndMovesWithItsOwner) {
    std::optional<Subscription> scoped =
        event.subscribe([this](Panel&, const EventArgs<int>& args) {
            calls.push_back("s" + std::to_string(args.Value));
        });
    add("b");
    Subscription moved = std::move(*scoped);
    // Destroys the handle that was moved from; the handler now belongs to the new one and must
    // stay subscribed.
    scoped.reset();
    EXPECT_EQ(raise(1), (Calls{"s1", "b1"})) << "the moved-from handle gave nothing up";
    Subscription& c = add("c");
    // Assignment first has to give up the handler that the target held, then take the other. The
    // reference still names the same element in the deque, which now stands for s.
    c = std::move(moved);
    EXPECT_EQ(raise(2), (Calls{"s2", "b2"})) << "c's handle took over s's, so c is gone";
    c = Subscription{};
    EXPECT_EQ(raise(3), (Calls{"b3"}));
}

TEST_F(EventRaise, EitherTheEventOrTheSubscriptionMayGoFirst) {
    Subscription outliving;
    {
        Event<Panel, EventArgs<int>> shortLived;
        outliving = shortLived.subscribe([](Panel&, const EventArgs<int>&) {});
        EXPECT_TRUE(shortLived.hasHandlers());
    }
    // The event is already destroyed here, so the handle must notice that instead of reaching into
    // it.
    outliving.reset();

    auto owned = std::make_unique<Event<Panel, EventArgs<int>>>();
    int heard = 0;
    Subscription first = owned->subscribe([&](Panel&, const EventArgs<int>&) {
        ++heard;
        owned.reset();  // the sender drops its own event while raising it
    });
    Subscription second = owned->subscribe([&](Panel&, const EventArgs<int>&) { ++heard; });
    owned->raise(panel, {1});
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(heard, 2) << "the raise finishes on the list it started with";
}

TEST_F(EventRaise, HandlerThatUnsubscribesItselfRunsThisTimeOnly) {
    // The handler needs its own handle, which exists only once add returns. It captures the
    // pointer by reference, and the pointer is filled before the first raise.
    Subscription* a = nullptr;
    a = &add("a", [&] { a->reset(); });
    add("b");
    EXPECT_EQ(raise(1), (Calls{"a1", "b1"}));
    EXPECT_EQ(raise(2), (Calls{"b2"}));
}

TEST_F(EventRaise, HandlerRemovedByAnEarlierOneIsSkippedAtOnce) {
    Subscription* b = nullptr;
    add("a", [&] { b->reset(); });
    b = &add("b");
    add("c");
    EXPECT_EQ(raise(1), (Calls{"a1", "c1"}));
}

TEST_F(EventRaise, HandlerAddedDuringARaiseWaitsForTheNextOne) {
    bool added = false;
    add("a", [&] {
        if (!added) {
            added = true;
            for (int i = 0; i < 50; ++i) {  // enough to move the list
                add("n" + std::to_string(i));
            }
        }
    });
    EXPECT_EQ(raise(1), (Calls{"a1"}));
    // The second raise calls a and the 50 handlers added during the first, which makes 51. The
    // flag keeps a from adding more.
    EXPECT_EQ(raise(2).size(), 51u);
}

TEST_F(EventRaise, RaiseFromAHandlerAndClearDuringARaiseAreSafe) {
    bool nested = false;
    add("a", [&] {
        if (!nested) {
            nested = true;
            event.raise(panel, {9});
        }
    });
    add("b", [&] { event.clear(); });
    add("c");
    // The outer raise writes a1, and a's nested raise writes a9 and b9. The clear in b then drops
    // c from the nested raise, and b and c from the outer one.
    EXPECT_EQ(raise(1), (Calls{"a1", "a9", "b9"})) << "the clear reaches the outer raise too";
    EXPECT_FALSE(event.hasHandlers());
    EXPECT_TRUE(raise(2).empty());
}

TEST_F(EventRaise, FaultOfAHandlerReachesTheCallerAndLeavesTheEventWorking) {
    Subscription* a = nullptr;
    a = &add("a", [&] {
        a->reset();
        throw std::runtime_error("broken");
    });
    add("b");
    EXPECT_THROW(raise(1), std::runtime_error);
    // Removes the a1 that the failed raise left behind.
    calls.clear();
    EXPECT_EQ(raise(2), (Calls{"b2"})) << "the removal made during the failed raise holds";
}

TEST_F(EventRaise, GuardedRaiseHandsEachFaultOverAndGoesOn) {
    add("a", [] { throw std::runtime_error("a broke"); });
    // An int is no std::exception, so the guarded raise has to catch whatever a handler throws.
    add("b", [] { throw 1; });
    add("c");
    int faults = 0;
    event.raiseGuarded(panel, {1}, [&] { ++faults; });
    EXPECT_EQ(faults, 2);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "c1"}));
}

}  // namespace
}  // namespace tam::test
