#pragma once

#include <cstddef>

#include "engine/core/Lifetime.h"

namespace tam {

// A weak handle to a scene object or component: reads as none once the target is destroyed.
// Targets own a Lifetime; a handle keeps its ticket and asks the lifetime table each time.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->lifeTicket() : Lifetime::Ticket{}) {}

    T* get() const { return life_.alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* target_ = nullptr;
    Lifetime::Ticket life_;
};

}  // namespace tam
