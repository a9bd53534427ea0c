#pragma once

namespace tam {

// Registers every game component type with its scene-settable fields, the state the dump shows
// and its bindable operations, so that scene files can use them. Safe to call more than once.
class GameComponents {
  public:
    static void registerAll();
};

}  // namespace tam
