/*
 * Keeps waiting calls in calls_ and, once per runDue, moves the due ones into running_ before it
 * runs them. Thanks to the two lists, an operation may schedule new calls while others run; those
 * wait for the next runDue, even with a delay of zero.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/ComponentRegistry.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace tam {

void DelayedCalls::schedule(Behaviour& target, std::string_view method, float seconds) {
    const TypeInfo* type = ComponentRegistry::instance().typeOf(target);
    const Operation* operation = type ? type->operation(method) : nullptr;
    if (!operation) {
        Log::error("delayed call of unknown operation " + std::string(target.typeName()) + "." +
                   std::string(method) + " on " + target.object().path());
        return;
    }
    // Due time counts from now_, the last time given to runDue or setNow; a negative delay counts
    // as zero.
    calls_.push_back(
        {Ref<Behaviour>(&target), operation, std::string(method), now_ + std::max(0.0f, seconds)});
}

void DelayedCalls::cancel(const Behaviour& target, std::string_view method) {
    std::erase_if(calls_,
                  [&](const Call& c) { return c.target.get() == &target && c.method == method; });
}

bool DelayedCalls::pending(const Behaviour& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target.get() == &target && c.method == method;
    });
}

void DelayedCalls::runDue(double now) {
    now_ = now;
    running_.clear();
    for (auto& call : calls_) {
        if (call.due <= now) {
            running_.push_back(std::move(call));
            // Marks the moved entry for the erase below.
            call.target = nullptr;
        }
    }
    std::erase_if(calls_, [](const Call& c) { return !c.target; });
    // Stable, so calls with equal due times keep their scheduling order: A at 2.0, B at 1.5 and C
    // at 2.0 run as B, A, C.
    std::stable_sort(running_.begin(), running_.end(),
                     [](const Call& a, const Call& b) { return a.due < b.due; });
    for (auto& call : running_) {
        Behaviour* target = call.target.get();
        // A call whose target is gone or inactive when it falls due is dropped, not postponed.
        if (!target || !target->object().activeInHierarchy()) {
            continue;
        }
        const auto* operation = static_cast<const Operation*>(call.operation);
        Hooks::guard([&] { operation->call(*target, Json()); },
                     [&] {
                         return std::string(target->typeName()) + "." + call.method +
                                " failed on " + target->object().path();
                     });
    }
    running_.clear();
}

}  // namespace tam
