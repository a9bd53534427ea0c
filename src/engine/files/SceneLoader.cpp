/*
 * Turns a JSON scene file into a Scene of built objects, reporting each problem with its place and
 * carrying on with what is usable. `load` parses the file, `buildAll` works through the entries
 * with a stack of its own, and `buildObject` expands prefabs, creates the object, applies its keys
 * and components, then queues its children. Stack entries point into the JSON trees, so those must
 * live until the stack is done with. `location_` follows the build so that `error` can say where
 * it is; deferred work runs after the build. `registerBuildList` hands the engine its scene names
 * and a function that loads a scene.
 */
#include "engine/files/SceneLoader.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/media/Resources.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"

namespace tam {

// The prefabs being placed around an entry, innermost first: a prefab met again inside
// itself would never end.
struct SceneLoader::PrefabChain {
    std::string name;
    std::shared_ptr<const PrefabChain> outer;
    // Links from here outwards, this one included. Placement marks hold such a length, which lets
    // `cut` find the right link again without comparing names.
    std::size_t length;

    static std::shared_ptr<const PrefabChain> around(std::string prefab,
                                                     std::shared_ptr<const PrefabChain> outer) {
        // Taken before the next statement moves `outer` away.
        const std::size_t length = outer ? outer->length + 1 : 1;
        return std::make_shared<const PrefabChain>(
            PrefabChain{std::move(prefab), std::move(outer), length});
    }
    // The chain as it was when it held `length` prefabs.
    static std::shared_ptr<const PrefabChain> cut(std::shared_ptr<const PrefabChain> chain,
                                                  std::size_t length) {
        // A chain of 3 cut to 1 drops its two innermost links; cut to 0 it becomes null, meaning
        // no prefab around. A chain already short enough comes back unchanged.
        while (chain && chain->length > length) {
            chain = chain->outer;
        }
        return chain;
    }

    bool contains(const std::string& prefab) const {
        for (const PrefabChain* link = this; link; link = link->outer.get()) {
            if (link->name == prefab) {
                return true;
            }
        }
        return false;
    }
};

// An entry waiting to be built, with where it goes.
struct SceneLoader::Pending {
    // Not owned: points into the parsed scene document or into a tree kept in `placed_`.
    Json* entry;
    SceneObject* parent;  // none: a top object of the scene
    // 1 for a top object, one more for each level below; `queueChildren` compares it with
    // kMaxDepth.
    int depth;
    std::shared_ptr<const PrefabChain> prefabs;
    std::size_t index;  // among its siblings, to name an entry that has no name
};

namespace {

// Set on a child that a placement adds to its prefab: the value is how many prefabs were
// around the placement. Such a child was written outside the prefab, so the prefab may appear
// in it again without including itself. Files cannot set it: parsing drops the key.
const std::string kPlacementMark = "\u0001placed-within";

// Drops every placement mark a file may carry, walking the tree with a stack of its own: the
// mark is the loader's, and files may nest as deep as a damaged file likes.
void dropPlacementMarks(Json& document) {
    std::vector<Json*> stack{&document};
    while (!stack.empty()) {
        Json& node = *stack.back();
        stack.pop_back();
        if (node.is_object()) {
            // Done before the loop below takes addresses, otherwise the stack could hold a pointer
            // to the mark just erased.
            node.erase(kPlacementMark);
        }
        if (node.is_structured()) {
            for (Json& inner : node) {
                stack.push_back(&inner);
            }
        }
    }
}

// `problem` is written only on failure, so a caller may test it for emptiness afterwards.
std::optional<Json> parseText(const std::string& text, std::string& problem) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        problem = "the file is empty";
        return std::nullopt;
    }
    // Parsed without a callback: the library's callback parser rescans the siblings of every
    // object it finishes, which makes a long list of objects quadratic to read.
    try {
        Json document = Json::parse(text);
        dropPlacementMarks(document);
        return document;
    } catch (const Json::exception& fault) {
        // Also a number too large for a double (out_of_range), not only a syntax error.
        problem = std::string("malformed JSON: ") + fault.what();
        return std::nullopt;
    }
}

// Whether a value holds arrays or objects more than `limit` levels deep, found without
// recursing: deep values must be refused before anything copies or prints them.
bool nestsDeeperThan(const Json& value, int limit) {
    std::vector<std::pair<const Json*, int>> stack{{&value, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        if (!node->is_structured()) {
            continue;
        }
        // The outermost value is at depth 0, so with a limit of 1 `[5]` passes, while `[[5]]` is
        // refused when its inner list is met at depth 1. An empty list counts as a level too.
        if (depth >= limit) {
            return true;
        }
        for (const Json& inner : *node) {
            stack.emplace_back(&inner, depth + 1);
        }
    }
    return false;
}

// Names only the type, never the content, so a huge or deeply nested value cannot flood the log.
std::string describe(const Json& value) {
    return std::string("got ") + value.type_name();
}

// Override components replace the fields of the first unmatched prefab component of their
// type; the others are added.
void mergeComponents(Json& base, Json& over) {
    // One flag per element of `base`, growing with it. With two Sprite components in the prefab
    // and three in the override, the first two merge in order and the third is added.
    std::vector<bool> matched(base.size(), false);
    for (Json& component : over) {
        // Without a "type" the search below is skipped and the component is added as it is;
        // `addComponent` reports it later.
        const auto type = component.is_object() ? component.find("type") : component.end();
        bool merged = false;
        for (std::size_t i = 0; type != component.end() && !merged && i < base.size(); ++i) {
            const auto baseType = base[i].is_object() ? base[i].find("type") : base[i].end();
            if (!matched[i] && baseType != base[i].end() && *baseType == *type) {
                // Only the fields given are replaced, each as a whole. The "type" value is moved
                // out as well, so `type` must not be compared again: `merged` ends the search.
                for (auto& [key, value] : component.items()) {
                    base[i][key] = std::move(value);
                }
                matched[i] = merged = true;
            }
        }
        if (!merged) {
            base.push_back(std::move(component));
            // An added component counts as matched, so a second override of the same type becomes
            // another component instead of merging into the first.
            matched.push_back(true);
        }
    }
}

// Override children merge into the first unmatched prefab child of their name; the others
// are added, marked as coming from a placement within `placedWithin` prefabs. The merges of
// matched children are queued on `work`.
void mergeChildren(Json& base, Json& over, std::size_t placedWithin,
                   std::vector<std::pair<Json*, Json*>>& work) {
    std::vector<bool> matched(base.size(), false);
    std::vector<std::pair<std::size_t, Json*>> pairs;
    for (Json& child : over) {
        const auto name = child.is_object() ? child.find("name") : child.end();
        // The size of `base` stands for "no match".
        std::size_t found = base.size();
        for (std::size_t i = 0; name != child.end() && name->is_string() && i < base.size(); ++i) {
            const auto baseName = base[i].is_object() ? base[i].find("name") : base[i].end();
            if (!matched[i] && baseName != base[i].end() && *baseName == *name) {
                found = i;
                break;
            }
        }
        if (found < base.size()) {
            matched[found] = true;
            pairs.emplace_back(found, &child);
        } else {
            // A mark already there is kept, since it tells where the child was first added. Say a
            // scene entry adds child c to prefab A, and A itself places B: c is marked 0 in the
            // first merge. The second merge lays the result over B with a count of 1: c keeps 0,
            // while A's own added children get 1.
            if (child.is_object() && !child.contains(kPlacementMark)) {
                child[kPlacementMark] = placedWithin;
            }
            base.push_back(std::move(child));
            matched.push_back(true);
        }
    }
    // Addresses of base's elements are taken only now that it has stopped growing.
    for (const auto& [index, child] : pairs) {
        work.emplace_back(&base[index], child);
    }
}

// Lays an entry's keys over a prefab's. Written as a loop: overrides come from files and may
// nest as deep as a damaged file likes.
void mergeInto(Json& base, Json& over, std::size_t placedWithin) {
    std::vector<std::pair<Json*, Json*>> work{{&base, &over}};
    while (!work.empty()) {
        auto [into, from] = work.back();
        work.pop_back();
        for (auto& [key, value] : from->items()) {
            // Creates a null value when the prefab lacks the key, so a key found only in the
            // placement is added by the last branch below. That also covers "components" when
            // either side is not a list: the placement's value then replaces the prefab's whole.
            Json& target = (*into)[key];
            if (key == "components" && target.is_array() && value.is_array()) {
                mergeComponents(target, value);
            } else if (key == "children" && value.is_array()) {
                if (!target.is_array()) {
                    target = Json::array();  // all of them are added, and marked as such
                }
                mergeChildren(target, value, placedWithin, work);
            } else {
                target = std::move(value);
            }
        }
    }
}

std::string leafName(const std::string& prefab) {
    // "ui/Button" gives "Button". Without a slash `rfind` returns npos, and adding 1 wraps it to
    // 0, which keeps the whole name.
    return prefab.substr(prefab.rfind('/') + 1);
}

// How an object key is read: false when the value has the wrong type.
struct ObjectKey {
    std::string_view name;
    // Completes the message `"<key>" must be ...` when `apply` returns false.
    std::string_view expected;
    bool (*apply)(const Json&, SceneObject&, LoadContext&);
};

// A new plain object key needs only a row here; `applyObjectKeys` reports a key that is neither in
// this table nor structural. The lambdas must stay without captures to convert to function
// pointers.
constexpr ObjectKey kObjectKeys[] = {
    {"tag", "a text",
     [](const Json& j, SceneObject& o, LoadContext&) {
         if (!j.is_string()) {
             return false;
         }
         o.setTag(j.get<std::string>());
         return true;
     }},
    {"active", "true or false",
     [](const Json& j, SceneObject& o, LoadContext&) {
         if (!j.is_boolean()) {
             return false;
         }
         o.setActive(j.get<bool>());
         return true;
     }},
    {"layer", "a whole number",
     [](const Json& j, SceneObject& o, LoadContext& c) {
         int layer = 0;
         if (!FieldCodec<int>::from(j, layer, c)) {
             return false;
         }
         o.setLayer(layer);
         return true;
     }},
    {"position", "[x, y] or [x, y, z]",
     [](const Json& j, SceneObject& o, LoadContext& c) {
         return FieldCodec<Vec3>::from(j, o.node().localPosition, c);
     }},
    {"rotation", "[x, y] or [x, y, z] degrees",
     [](const Json& j, SceneObject& o, LoadContext& c) {
         return FieldCodec<Vec3>::from(j, o.node().localRotation, c);
     }},
    {"scale", "[x, y] or [x, y, z]",
     [](const Json& j, SceneObject& o, LoadContext& c) {
         return FieldCodec<Vec3>::from(j, o.node().localScale, c);
     }},
};

// Keys read elsewhere in the build.
bool isStructuralKey(std::string_view key) {
    // "prefab" need not be listed: `resolvePrefabs` has removed it before the keys are applied.
    return key == "name" || key == "components" || key == "children";
}

}  // namespace

// Only a reference is kept, so `resources` must outlive the loader.
SceneLoader::SceneLoader(Resources& resources, int maxObjects)
    : resources_(resources), maxObjects_(maxObjects) {}

// Always returns a scene, empty if the file could not be read or parsed. A caller that must tell
// an unreadable file from an empty scene asks `fileRead()` afterwards.
std::unique_ptr<Scene> SceneLoader::load(const std::string& file, std::string name,
                                         int buildIndex) {
    file_ = file;
    built_ = 0;
    location_ = {};
    if (name.empty()) {
        // "menus/Main.json" gives "Main". A "name" key in the document is accepted below but does
        // not name the scene.
        name = std::filesystem::path(file).stem().string();
    }
    auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
    // Owned here until the build is over, because the stack in `buildAll` points into it.
    std::optional<Json> document = parseFile(file);
    if (!document) {
        return scene;
    }
    if (!document->is_object()) {
        error("the top level must be an object with \"objects\", " + describe(*document));
        return scene;
    }
    for (const auto& [key, value] : document->items()) {
        if (key != "name" && key != "objects") {
            error("unknown key \"" + key + "\"");
        }
    }
    if (auto objects = document->find("objects"); objects != document->end()) {
        if (objects->is_array()) {
            buildAll(*objects, *scene);
        } else {
            error("\"objects\" must be a list of objects, " + describe(*objects));
        }
    }
    // Runs once building has ended, so a deferred callback can also find objects that come later
    // in the file than the one that asked.
    resolveDeferred(*scene);
    return scene;
}

std::optional<Json> SceneLoader::parseFile(const std::string& path) {
    std::string problem;
    std::optional<Json> document;
    std::optional<std::string> text = FileReader::read(path, problem);
    // Tells only that the text was read: malformed JSON still counts as read.
    fileRead_ = text.has_value();
    if (text) {
        document = parseText(*text, problem);
    }
    if (!document) {
        error(problem);
    }
    return document;
}

void SceneLoader::buildAll(Json& objects, Scene& scene) {
    std::vector<Pending> stack;
    // Pushed last to first, so that the first entry is popped first. As children go on top of the
    // stack, each object's subtree is built before its next sibling: A with child C, then B, are
    // created as A, C, B.
    for (std::size_t i = objects.size(); i-- > 0;) {
        stack.push_back({&objects[i], nullptr, 1, nullptr, i});
    }
    while (!stack.empty()) {
        // Checked only while entries are waiting, so a scene of exactly `maxObjects_` objects
        // loads without a complaint. Entries that failed to build are not counted.
        if (built_ == maxObjects_) {
            error("the scene holds more than " + std::to_string(maxObjects_) +
                  " objects; the rest are skipped");
            return;
        }
        // Moved out before the pop, since `buildObject` pushes onto this same stack and a
        // reference to its top would not survive.
        Pending item = std::move(stack.back());
        stack.pop_back();
        buildObject(item, scene, stack);
    }
}

void SceneLoader::buildObject(Pending& item, Scene& scene, std::vector<Pending>& stack) {
    if (item.entry->is_object()) {
        // If a scene places A and adds a child that places A again, the child carries mark 0: its
        // chain is cut to nothing and the second A is allowed. The mark is then erased, or it
        // would be reported as an unknown key.
        if (auto mark = item.entry->find(kPlacementMark); mark != item.entry->end()) {
            item.prefabs = PrefabChain::cut(item.prefabs, mark->get<std::size_t>());
            item.entry->erase(mark);
        }
    }
    // Set before the prefabs are resolved, because that moves the entry's content away and its
    // name could no longer be read. Errors until the object exists use the parent's path and this
    // leaf.
    location_ = {true, item.parent, pendingLeaf(item), nullptr, item.prefabs};
    // Null means the problem is already reported; the entry is skipped together with its children.
    Json* entry = resolvePrefabs(item);
    if (!entry) {
        return;
    }
    if (!entry->is_object()) {
        error("an object must be a JSON object, " + describe(*entry));
        return;
    }
    std::string name = "Object";
    if (auto it = entry->find("name"); it != entry->end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            error("\"name\" must be a text, " + describe(*it));
        }
    }
    SceneObject& object = item.parent ? item.parent->createChild(name) : scene.create(name);
    ++built_;
    // From here on errors name the object itself, and the innermost prefab the expansion has added
    // to `item.prefabs`.
    location_ = {true, nullptr, {}, &object, item.prefabs};
    applyObjectKeys(*entry, object);
    queueChildren(*entry, object, item, stack);
}

std::string SceneLoader::pendingLeaf(const Pending& item) {
    const Json& entry = *item.entry;
    if (entry.is_object()) {
        for (const char* key : {"name", "prefab"}) {
            if (auto it = entry.find(key); it != entry.end() && it->is_string()) {
                return "/" + it->get<std::string>();
            }
        }
    }
    // Counted from 1 for the reader: the third sibling, index 2, is shown as "/#3".
    return "/#" + std::to_string(item.index + 1);
}

std::string SceneLoader::Location::text() const {
    if (!inFile) {
        return {};
    }
    const std::string at = object ? object->path() : (parent ? parent->path() : "") + leaf;
    return at + originOf(prefabs);
}

std::string SceneLoader::originOf(const std::shared_ptr<const PrefabChain>& prefabs) {
    return prefabs ? " (prefab " + prefabs->name + ")" : "";
}

Json* SceneLoader::resolvePrefabs(Pending& item) {
    Json& entry = *item.entry;
    if (!entry.is_object() || !entry.contains("prefab")) {
        return &entry;
    }
    Json placed = std::move(entry);
    std::string outermost;
    // Repeats because a prefab's top may itself place a prefab. If the entry places "ui/Button"
    // and that file places "ui/Base", the entry is laid over Button and the result over Base: the
    // entry's keys win over Button's, and those over Base's. With no name in any of the three, the
    // object is called "Button".
    for (auto it = placed.find("prefab"); it != placed.end(); it = placed.find("prefab")) {
        if (!it->is_string()) {
            error("\"prefab\" must be the name of a prefab, " + describe(*it));
            return nullptr;
        }
        const std::string prefab = it->get<std::string>();
        // Removed before the merge, otherwise it would overwrite the "prefab" key of the file just
        // read and the loop would meet the same name again.
        placed.erase(it);
        std::optional<Json> base = readPrefab(prefab, item.prefabs);
        if (!base) {
            return nullptr;
        }
        // The count is taken before this prefab joins the chain, so children added here are marked
        // as written outside it.
        mergeInto(*base, placed, item.prefabs ? item.prefabs->length : 0);
        placed = std::move(*base);
        item.prefabs = PrefabChain::around(prefab, item.prefabs);
        if (outermost.empty()) {
            outermost = prefab;
        }
    }
    if (!placed.contains("name")) {
        placed["name"] = leafName(outermost);
    }
    // Kept by the loader because the stack goes on pointing at this tree's children after the
    // entry itself is built.
    placed_.push_back(std::move(placed));
    return &placed_.back();
}

std::optional<Json> SceneLoader::readPrefab(const std::string& prefab,
                                            const std::shared_ptr<const PrefabChain>& around) {
    if (!Resources::isSafeName(prefab)) {
        error("refused prefab name \"" + prefab + "\": it must be a plain name inside assets");
        return std::nullopt;
    }
    if (around && around->contains(prefab)) {
        error("prefab \"" + prefab + "\" includes itself; it is skipped");
        return std::nullopt;
    }
    const std::string path = resources_.prefabFile(prefab);
    // The text is cached per prefab name, and a failed read is remembered as well, so later
    // placements do not touch the disk again.
    auto [cached, fresh] = prefabTexts_.try_emplace(prefab);
    std::string problem;
    if (fresh) {
        cached->second = FileReader::read(path, problem);
    } else if (!cached->second) {
        problem = "the file is missing";
    }
    // Parsed anew for every placement: the merge takes the placement apart.
    std::optional<Json> base;
    if (cached->second) {
        base = parseText(*cached->second, problem);
    }
    if (base && !base->is_object()) {
        problem = "the top level must be an object, " + describe(*base);
        base.reset();
    }
    if (!base) {
        error("prefab \"" + prefab + "\" (" + path + "): " + problem);
    }
    return base;
}

void SceneLoader::applyObjectKeys(const Json& entry, SceneObject& object) {
    for (const auto& [key, value] : entry.items()) {
        if (isStructuralKey(key)) {
            continue;
        }
        const ObjectKey* known = nullptr;
        for (const ObjectKey& candidate : kObjectKeys) {
            if (candidate.name == key) {
                known = &candidate;
            }
        }
        if (!known) {
            error("unknown key \"" + key + "\"");
        } else if (!known->apply(value, object, *this)) {
            error("\"" + key + "\" must be " + std::string(known->expected) + ", " +
                  describe(value));
        }
    }
    // Added after the other keys whatever their order in the file, so the object already has its
    // tag, layer and position when its components are created and filled.
    if (auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array()) {
            error("\"components\" must be a list, " + describe(*components));
            return;
        }
        for (const Json& component : *components) {
            addComponent(component, object);
        }
    }
}

void SceneLoader::addComponent(const Json& entry, SceneObject& object) {
    const auto typeName = entry.is_object() ? entry.find("type") : entry.end();
    if (typeName == entry.end() || !typeName->is_string()) {
        error("a component must be an object with a \"type\"");
        return;
    }
    const TypeInfo* type = ComponentRegistry::instance().find(typeName->get<std::string>());
    // A type registered without a `create` function cannot be made from a file and is reported
    // just like an unregistered one.
    if (!type || !type->create) {
        error("unknown component type \"" + typeName->get<std::string>() + "\"");
        return;
    }
    Component& component = object.addComponent(type->create());
    for (const auto& [key, value] : entry.items()) {
        if (key != "type") {
            setField(*type, key, value, component);
        }
    }
}

// A refused field is reported and left out; the component stays and its other fields are still
// set.
void SceneLoader::setField(const TypeInfo& type, const std::string& key, const Json& value,
                           Component& component) {
    const std::string which = "field \"" + key + "\" of " + type.name;
    const FieldInfo* field = type.field(key);
    if (!field) {
        error("unknown " + which);
        return;
    }
    if (!field->set) {
        error(which + " is read-only");
        return;
    }
    if (nestsDeeperThan(value, kMaxValueDepth)) {
        error("the value of " + which + " nests too deep");
        return;
    }
    bool accepted = false;
    try {
        accepted = field->set(component, value, *this);
    } catch (const std::exception&) {
        accepted = false;  // a setter that chokes on the value counts as a wrong value
    }
    if (!accepted) {
        error("wrong value for " + which + ", " + describe(value));
    }
}

void SceneLoader::queueChildren(Json& entry, SceneObject& object, const Pending& item,
                                std::vector<Pending>& stack) {
    auto children = entry.find("children");
    if (children == entry.end()) {
        return;
    }
    if (!children->is_array()) {
        error("\"children\" must be a list, " + describe(*children));
        return;
    }
    // An object at the deepest level is still built; only its children are dropped, and an empty
    // list there is no error.
    if (item.depth >= kMaxDepth && !children->empty()) {
        error("objects nested deeper than " + std::to_string(kMaxDepth) + " levels are skipped");
        return;
    }
    for (std::size_t i = children->size(); i-- > 0;) {
        // Children inherit the chain as it stands after this object's expansion, which is how a
        // prefab placed inside itself is noticed.
        stack.push_back({&(*children)[i], &object, item.depth + 1, item.prefabs, i});
    }
}

void SceneLoader::error(const std::string& message) {
    ++errors_;
    const std::string where = location_.text();
    Log::error(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
}

void SceneLoader::defer(std::function<void(Scene&)> resolve) {
    // The location is copied along, so an error raised when the callback runs names the object
    // that asked for it.
    deferred_.push_back({std::move(resolve), location_});
}

void SceneLoader::resolveDeferred(Scene& scene) {
    // The size is read anew each round, so work deferred by a callback is run in this pass too.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        location_ = deferred_[i].location;
        deferred_[i].resolve(scene);
    }
    deferred_.clear();
    location_ = {};
}

std::vector<std::string>& SceneLoader::gameBuildList() {
    // Created at first use and shared by all loaders. `registerBuildList` copies it when called,
    // so a list set after that has no effect on that engine.
    static std::vector<std::string> names;
    return names;
}

void SceneLoader::useGameBuildList(std::vector<std::string> names) {
    gameBuildList() = std::move(names);
}

void SceneLoader::registerBuildList(Engine& engine) {
    Resources& resources = engine.resources();
    const std::string file = resources.sceneFile("build");
    std::vector<std::string> names;
    std::string problem;
    std::optional<Json> document;
    if (std::optional<std::string> text = FileReader::read(file, problem)) {
        document = parseText(*text, problem);
    }
    if (document) {
        const auto scenes = document->is_object() ? document->find("scenes") : document->end();
        if (scenes == document->end() || !scenes->is_array() || scenes->empty()) {
            problem = "it must be {\"scenes\": [names …]}";
        }
        // The test of `problem` comes first because `scenes` may not be a list at all, and it also
        // stops at the first bad entry.
        for (std::size_t i = 0; problem.empty() && i < scenes->size(); ++i) {
            const Json& entry = (*scenes)[i];
            if (!entry.is_string() || !Resources::isSafeName(entry.get<std::string>())) {
                problem = "entry " + std::to_string(i) + " is not a plain scene name";
            } else {
                names.push_back(entry.get<std::string>());
            }
        }
    }
    if (!problem.empty()) {
        Log::error(file + ": " + problem + "; using the game's own build list");
        // Also discards names gathered before a bad entry: the file's list is taken whole or not
        // at all.
        names = gameBuildList();
    }
    engine.scenes().setBuildList(std::move(names));
    // Kept by the engine's scenes and called later, so it may capture only what outlives this
    // function: `resources` belongs to the engine. Each call uses a fresh loader, so prefab files
    // are read again for every scene loaded.
    engine.scenes().setLoader([&resources](const std::string& name, int buildIndex) {
        SceneLoader loader(resources);
        std::unique_ptr<Scene> scene = loader.load(resources.sceneFile(name), name, buildIndex);
        // Only an unreadable file gives null. A file that was read but is malformed still yields
        // its scene, empty or partly built, with the errors logged.
        if (!loader.fileRead()) {
            Log::error("scene \"" + name + "\" cannot be read; the current scene stays");
            return std::unique_ptr<Scene>();
        }
        return scene;
    });
}

}  // namespace tam
