/*
 * Queues operations of behaviours to run after a delay of game time. Scheduling looks the
 * operation up once and inserts the call into a list sorted by due time; a run takes the due calls
 * off the front and makes them under a fault guard. Delays count from the game time last set.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflection/ComponentRegistry.h"

namespace tam {

DelayedCalls::DelayedCalls() {
    calls_.reserve(32);
    running_.reserve(32);
}

void DelayedCalls::schedule(Behaviour& target, std::string_view method, float seconds) {
    const TypeInfo* type = ComponentRegistry::instance().typeOf(target);
    const Operation* operation = type ? type->operation(method) : nullptr;
    if (!operation) {
        Log::error("delayed call of unknown operation " + std::string(target.typeName()) + "." +
                   std::string(method) + " on " + target.object().path());
        return;
    }
    // A negative delay counts as zero: with now_ at 10, -2 falls due at 10.
    const double due = now_ + std::max(0.0f, seconds);
    // Lands behind calls with the same due time: a new 2 among 1, 2, 2, 3 goes just before the 3.
    const auto after = std::upper_bound(calls_.begin(), calls_.end(), due,
                                        [](double d, const Call& c) { return d < c.due; });
    calls_.insert(after, {Ref<Behaviour>(&target), operation, due});
}

bool DelayedCalls::matches(const Call& call, const Behaviour& target,
                           std::string_view method) const {
    return call.target.get() == &target && call.operation->name == method;
}

void DelayedCalls::cancel(const Behaviour& target, std::string_view method) {
    std::erase_if(calls_, [&](const Call& c) { return matches(c, target, method); });
}

bool DelayedCalls::pending(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return matches(c, target, method); });
}

void DelayedCalls::runDue(double now) {
    now_ = now;
    const auto firstLater =
        std::find_if(calls_.begin(), calls_.end(), [now](const Call& c) { return c.due > now; });
    // Taken out before the first one runs, because an operation may schedule or cancel, which
    // would shift calls_ under the loop.
    running_.assign(std::make_move_iterator(calls_.begin()), std::make_move_iterator(firstLater));
    calls_.erase(calls_.begin(), firstLater);
    for (const Call& call : running_) {
        // Asked anew for each call, since an earlier one may have ended or deactivated this
        // target. A call skipped here is dropped, not postponed.
        Behaviour* target = call.target.get();
        if (!target || !target->object().activeInHierarchy()) {
            continue;
        }
        Hooks::guard([&] { call.operation->call(*target, Json()); },
                     [&] {
                         return std::string(target->typeName()) + "." + call.operation->name +
                                " failed on " + target->object().path();
                     });
    }
    running_.clear();
}

}  // namespace tam
