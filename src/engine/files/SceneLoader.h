#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/reflection/FieldCodec.h"

namespace tam {

class Engine;
class Resources;
class SceneObject;
struct TypeInfo;

// Builds a scene from its JSON file. The scene comes back not yet started: the engine's
// setScene wakes its objects in file order.
//
// Objects are {name, tag, active, layer, position, rotation, scale, components, children,
// prefab}. A `prefab` entry places a file of assets/prefabs/: the entry's own keys replace the
// prefab's, its components are matched to the prefab's by type (same type: fields merged, new
// type: added) and its children by name (merged the same way, or added). Object references are
// paths resolved once the whole scene stands.
//
// Bad input never stops a load: each fault is one error line naming the file and the object,
// the faulty part is skipped and the rest loads. A file that cannot be read or parsed gives an
// empty scene named after the file.
class SceneLoader final : public LoadContext {
  public:
    // `maxObjects` is the object cap (kMaxObjects); tests give a smaller one to stay quick.
    explicit SceneLoader(Resources& resources, int maxObjects = kMaxObjects);

    // `name` is the scene's name (its build-list entry); empty: the file's own stem.
    std::unique_ptr<Scene> load(const std::string& file, std::string name = {},
                                int buildIndex = -1);
    int errorCount() const { return errors_; }
    // Whether the last load found its file and read it (it may still have been malformed).
    bool fileRead() const { return fileRead_; }

    // Reads assets/scenes/build.json into the engine's scene manager and makes this loader the
    // way its scenes are built. A missing or damaged list is reported and the game's own list
    // is used instead.
    static void registerBuildList(Engine& engine);
    // The build list the game knows it has, given once at start-up with its component types:
    // the engine knows no scene names of its own.
    static void useGameBuildList(std::vector<std::string> names);

    // Objects below this depth are skipped with an error line: deeper trees would only come
    // from a damaged file and would exhaust the stack of the recursive scene passes.
    static constexpr int kMaxDepth = 256;
    // A scene stops growing at this many objects, with an error line: prefabs that each place
    // the next one twice would otherwise build millions from a handful of small files.
    static constexpr int kMaxObjects = 200'000;
    // Field values nesting deeper than this are refused before anything copies them.
    static constexpr int kMaxValueDepth = 64;

    void error(const std::string& message) override;
    void defer(std::function<void(Scene&)> resolve) override;

  private:
    struct PrefabChain;
    struct Pending;

    static std::vector<std::string>& gameBuildList();

    void buildAll(Json& objects, Scene& scene);
    void buildObject(Pending& item, Scene& scene, std::vector<Pending>& stack);
    static std::string pendingLeaf(const Pending& item);
    static std::string originOf(const std::shared_ptr<const PrefabChain>& prefabs);
    Json* resolvePrefabs(Pending& item);
    std::optional<Json> readPrefab(const std::string& prefab,
                                   const std::shared_ptr<const PrefabChain>& around);
    void applyObjectKeys(const Json& entry, SceneObject& object);
    void addComponent(const Json& entry, SceneObject& object);
    void setField(const TypeInfo& type, const std::string& key, const Json& value,
                  Component& component);
    void queueChildren(Json& entry, SceneObject& object, const Pending& item,
                       std::vector<Pending>& stack);
    void resolveDeferred(Scene& scene);
    std::optional<Json> parseFile(const std::string& path);

    // Where an error line says the loader is. Written out only when a line needs it: a path
    // walks the siblings of every object on it, which a long list of objects must not pay for
    // each of them.
    struct Location {
        bool inFile = false;                  // false: the file as a whole
        const SceneObject* parent = nullptr;  // the parent of an entry not built yet
        std::string leaf;                     // its "/name" or "/#3"
        const SceneObject* object = nullptr;  // the object, once it is built
        std::shared_ptr<const PrefabChain> prefabs;
        std::string text() const;
    };

    Resources& resources_;
    std::string file_;
    Location location_;
    int errors_ = 0;
    int maxObjects_;
    int built_ = 0;
    bool fileRead_ = false;
    struct Deferred {
        std::function<void(Scene&)> resolve;
        Location location;
    };
    std::vector<Deferred> deferred_;
    // Entries rebuilt from prefabs; a deque keeps them in place while children point into them.
    std::deque<Json> placed_;
    std::map<std::string, std::optional<std::string>> prefabTexts_;
};

}  // namespace tam
