#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tam {

class Engine;
class SceneObject;

// The whole state of a running game as JSON, for tests and automation: the scene, the frame
// and clock, every object with its place on the screen and the registered fields of each
// component, the stored settings, the sounds played and the log. Keys keep the order in which
// they are written, so a dump reads top to bottom like the scene.
class StateDump {
  public:
    using Json = nlohmann::ordered_json;
    using Section = std::function<nlohmann::json()>;

    static Json build(Engine& engine);
    // Writes build() to a file; false, with an error line, when it cannot be written.
    static bool write(Engine& engine, const std::string& file);

    // Another layer's own part of the dump, written under `name` after the engine's parts
    // (the ads layer adds its requests). Adding a name again replaces its section.
    static void addSection(std::string name, Section section);
    static void removeSection(const std::string& name);

  private:
    static Json object(const SceneObject& object);
    static Json components(const SceneObject& object);
    static Json screenPosition(const SceneObject& object);
    // [left, bottom, right, top] in screen pixels of what a finger takes on the object (its
    // collider, button or toggle), else of what it draws (picture or label); null for neither.
    static Json screenRect(const SceneObject& object);
    static Json sounds(Engine& engine);
    static Json log();
};

}  // namespace tam
