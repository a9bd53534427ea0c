#pragma once

namespace tam {

// Registers the engine's own component types with every field a scene file may set and the
// dump shows, under the names scene files use (Sprite, UiText, Button, Camera …).
//
// Two abstract entries serve as bases for other registrations: "Behaviour" (the `enabled`
// flag) and "Collider2D" (adds `offset` and `isTrigger`). A game behaviour registers with
// `.base<Behaviour>()` so that scenes can switch it off like any engine behaviour. Neither
// entry can be placed in a scene by itself.
class EngineComponents {
  public:
    // Safe to call more than once: the table is built on the first call only, so operations
    // that delayed calls point at stay where they are.
    static void registerAll();

  private:
    static void registerBases();
    static void registerDrawing();
    static void registerControls();
    static void registerWorld();
};

}  // namespace tam
