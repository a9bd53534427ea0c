#pragma once

#include <utility>

namespace tam {

// Payload of an event: one read-only value, or two for the two-value form.
template <class T, class U = void>
struct EventArgs {
    T Value;
    U Value1;
};

template <class T>
struct EventArgs<T, void> {
    T Value;
};

// The payload of an event that carries no data: every such event passes the shared Empty.
struct EmptyArgs {
    static const EmptyArgs Empty;
};
inline const EmptyArgs EmptyArgs::Empty{};

}  // namespace tam
