#pragma once

#include <memory>

namespace tam {

// A weak handle to a scene object or component: reads as none once the target is destroyed.
// Targets own a shared "alive" flag that they clear when they go; a handle only shares it.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), alive_(target ? target->aliveFlag() : nullptr) {}

    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace tam
