#pragma once

namespace tam {

class ComponentRegistry;

// Registers every component type of the game, with the engine's and the platform's beneath it:
// each folder of the game registers its own types (…Components in the folder). A program or a
// test asks for it through ComponentRegistry::registerOnce.
class GameComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
