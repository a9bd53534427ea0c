#pragma once

namespace tam {

class ComponentRegistry;

// Registers the engine's own component types with every field a scene file may set and the
// dump shows, under the names scene files use (Sprite, UiText, Button, Camera …).
//
// Two abstract entries serve as bases for other registrations: "Behaviour" (the `enabled`
// flag) and "Collider2D" (adds `offset` and `isTrigger`). A game behaviour registers with
// `.base<Behaviour>()` so that scenes can switch it off like any engine behaviour. Neither
// entry can be placed in a scene by itself.
class EngineComponents {
  public:
    static void registerAll(ComponentRegistry& registry);

  private:
    static void registerBases(ComponentRegistry& registry);
    static void registerDrawing(ComponentRegistry& registry);
    static void registerControls(ComponentRegistry& registry);
    static void registerWorld(ComponentRegistry& registry);
};

}  // namespace tam
