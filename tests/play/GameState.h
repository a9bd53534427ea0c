#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tam::testing {

// The game's dump read back for checks. Pieces of one kind share a name (so that any of them
// fits any of their slots), and so share a path: lookups by path take the first object with
// it, and `children` lists every object below a parent.
class GameState {
  public:
    using Json = nlohmann::json;

    explicit GameState(Json dump) : dump_(std::move(dump)) {}

    bool valid() const { return dump_.is_object() && dump_.contains("objects"); }

    // Every object of the dump, in scene order.
    const Json& objects() const { return list("objects"); }
    // The first object at `path`; null when there is none.
    const Json& object(const std::string& path) const {
        for (const Json& o : list("objects")) {
            if (o["path"] == path) {
                return o;
            }
        }
        return none();
    }
    // Every direct child of the object at `parent`, in scene order.
    std::vector<const Json*> children(const std::string& parent) const {
        std::vector<const Json*> found;
        for (const Json& o : list("objects")) {
            const std::string path = o["path"];
            if (path.size() > parent.size() + 1 && path.starts_with(parent + "/") &&
                path.find('/', parent.size() + 1) == std::string::npos) {
                found.push_back(&o);
            }
        }
        return found;
    }

    // The first component of `type` on `object`; null when there is none.
    static const Json& componentOf(const Json& object, const std::string& type) {
        if (object.is_object()) {
            for (const Json& c : object["components"]) {
                if (c["type"] == type) {
                    return c;
                }
            }
        }
        return none();
    }
    // A field of that component, or of the object itself when `type` is empty; null if absent.
    static const Json& fieldOf(const Json& object, const std::string& type,
                               const std::string& name) {
        const Json& holder = type.empty() ? object : componentOf(object, type);
        const auto it = holder.is_object() ? holder.find(name) : holder.end();
        return it == holder.end() ? none() : *it;
    }
    const Json& field(const std::string& path, const std::string& type,
                      const std::string& name) const {
        return fieldOf(object(path), type, name);
    }

    static bool activeOf(const Json& object) {
        return fieldOf(object, "", "activeInHierarchy") == true;
    }
    bool active(const std::string& path) const { return activeOf(object(path)); }
    static float coordinate(const Json& object, const std::string& key, std::size_t axis) {
        const Json& value = fieldOf(object, "", key);
        return value.is_array() ? value[axis].get<float>() : NAN;
    }
    // The alpha of the object's sprite.
    static float alpha(const Json& object) {
        const Json& color = fieldOf(object, "Sprite", "color");
        return color.is_array() ? color[3].get<float>() : NAN;
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> lines;
        for (const Json& line : list("log")) {
            if (line["level"] == "error") {
                lines.push_back(line["text"]);
            }
        }
        return lines;
    }
    bool played(const std::string& sound) const { return !playedAt(sound).empty(); }
    // The frames at which the sound was started, in order.
    std::vector<int> playedAt(const std::string& sound) const {
        std::vector<int> frames;
        for (const Json& s : list("sounds")) {
            if (s["name"] == sound) {
                frames.push_back(s["frame"]);
            }
        }
        return frames;
    }

  private:
    const Json& list(const std::string& key) const {
        static const Json empty = Json::array();
        const auto it = dump_.is_object() ? dump_.find(key) : dump_.end();
        return it == dump_.end() ? empty : *it;
    }
    static const Json& none() {
        static const Json null;
        return null;
    }

    Json dump_;
};

}  // namespace tam::testing
