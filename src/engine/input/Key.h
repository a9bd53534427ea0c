#pragma once

namespace tam {

// The keys the game knows. Back is Escape on a desktop and the device's back key on a phone.
enum class Key {
    Back,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Tab,
    // Held with Tab, it goes the other way round.
    Shift,
    Left,
    Right,
    Up,
    Down,
    F3,
    F11,
    Count
};

}  // namespace tam
