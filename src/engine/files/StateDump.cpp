#include "engine/files/StateDump.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/files/FileWriter.h"
#include "engine/files/Prefs.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenArea.h"

namespace tam {
namespace {

std::vector<std::pair<std::string, StateDump::Section>>& sections() {
    static std::vector<std::pair<std::string, StateDump::Section>> list;
    return list;
}

StateDump::Json vec3(Vec3 v) {
    return StateDump::Json::array({v.x, v.y, v.z});
}

// Engine values are floats; written as doubles they would read 0.10000000149011612. A number
// that a float holds exactly is written with the fewest digits that give the float back.
double tidy(double value) {
    const float narrow = static_cast<float>(value);
    // A whole number that a float holds among its neighbours (below 2^24) is written in its
    // fewest digits already; most numbers of a scene are such.
    constexpr double kWholeFloats = 16777216;
    if (!std::isfinite(value) || static_cast<double>(narrow) != value ||
        (std::trunc(value) == value && std::abs(value) < kWholeFloats)) {
        return value;
    }
    return parseDecimal(shortestDecimal(narrow)).value_or(value);
}

void tidyNumbers(StateDump::Json& root) {
    std::vector<StateDump::Json*> stack{&root};
    while (!stack.empty()) {
        StateDump::Json* node = stack.back();
        stack.pop_back();
        if (node->is_number_float()) {
            *node = tidy(node->get<double>());
        } else if (node->is_structured()) {
            for (auto& inner : *node) {
                stack.push_back(&inner);
            }
        }
    }
}

const char* levelName(LogLevel level) {
    return level == LogLevel::Error ? "error" : "info";
}

}  // namespace

StateDump::Json StateDump::build(Engine& engine) {
    Json dump = Json::object();
    Scene* scene = engine.scene();
    dump["scene"] =
        scene ? Json{{"name", scene->name()}, {"buildIndex", scene->buildIndex()}} : Json();
    dump["frame"] = engine.time().frameCount;
    // Rounded to microseconds, so that 120 frames of 1/60 s read 2.0.
    dump["seconds"] = std::round(engine.time().unscaledTime * 1e6) / 1e6;
    Json objects = Json::array();
    if (scene) {
        appendObjects(scene->hiddenRoot(), "", objects);
    }
    dump["objects"] = std::move(objects);
    dump["prefs"] = Json(engine.prefs().values());
    dump["sounds"] = sounds(engine);
    dump["log"] = log();
    for (const auto& [name, section] : sections()) {
        dump[name] = Json(section());
    }
    tidyNumbers(dump);
    return dump;
}

// Every object below `parent` in scene order (as Scene::forEachObject visits them). The paths
// are made on the way down, each parent counting its children's names once: asking every
// object for its path would count all its earlier siblings again, which grows with the square
// of their number.
void StateDump::appendObjects(const SceneObject& parent, const std::string& parentPath,
                              Json& objects) {
    std::unordered_map<std::string_view, std::size_t> namesSeen;
    const Node& node = parent.node();
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const SceneObject& child = node.child(i).object();
        std::string path = parentPath;
        SceneObject::appendPathStep(path, child.name(), namesSeen[child.name()]++);
        if (!child.destroyPending()) {
            objects.push_back(object(child, path));
        }
        appendObjects(child, path, objects);
    }
}

StateDump::Json StateDump::object(const SceneObject& o, const std::string& path) {
    const Node& node = o.node();
    return Json{{"path", path},
                {"name", o.name()},
                {"tag", o.tag()},
                {"activeSelf", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"position", vec3(node.position())},
                {"rotation", vec3(node.rotation())},
                {"scale", vec3(node.lossyScale())},
                {"screen", screenPosition(o)},
                {"screenRect", screenRect(o)},
                {"components", components(o)}};
}

StateDump::Json StateDump::screenPosition(const SceneObject& o) {
    Vec2 screen;
    if (const Canvas* canvas = Canvas::of(o)) {
        screen = canvas->screenPosition(o);
    } else if (const Camera* camera = Camera::main()) {
        screen = camera->worldToScreen(o.node().position());
    } else {
        return nullptr;
    }
    return Json::array({screen.x, screen.y});
}

StateDump::Json StateDump::screenRect(const SceneObject& o) {
    const std::optional<ScreenArea> area = ScreenArea::of(o);
    if (!area) {
        return nullptr;
    }
    return Json::array({area->low.x, area->low.y, area->high.x, area->high.y});
}

StateDump::Json StateDump::components(const SceneObject& o) {
    Json list = Json::array();
    for (const auto& component : o.components()) {
        if (component->destroyed()) {
            continue;
        }
        Json entry{{"type", component->typeName()}};
        if (const TypeInfo* type = ComponentRegistry::instance().typeOf(*component)) {
            for (const FieldInfo* field : type->fields()) {
                entry[field->name] = Json(field->get(*component));
            }
        }
        list.push_back(std::move(entry));
    }
    return list;
}

StateDump::Json StateDump::sounds(Engine& engine) {
    Json list = Json::array();
    for (const auto& played : engine.audio().played()) {
        list.push_back({{"name", played.name}, {"frame", played.frame}});
    }
    return list;
}

StateDump::Json StateDump::log() {
    Json list = Json::array();
    for (const LogLine& line : Log::recent()) {
        list.push_back(
            {{"level", levelName(line.level)}, {"text", line.text}, {"frame", line.frame}});
    }
    return list;
}

bool StateDump::write(Engine& engine, const std::string& file) {
    // Log texts may hold any bytes; broken UTF-8 is replaced rather than failing the dump.
    std::string text = build(engine).dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';  // in place: the text of a large scene is hundreds of megabytes
    const std::string problem = FileWriter::writeAtomically(file, text);
    if (!problem.empty()) {
        Log::error("cannot write the state dump to " + file + " (" + problem + ")");
        return false;
    }
    return true;
}

void StateDump::addSection(std::string name, Section section) {
    removeSection(name);
    sections().emplace_back(std::move(name), std::move(section));
}

void StateDump::removeSection(const std::string& name) {
    std::erase_if(sections(), [&name](const auto& entry) { return entry.first == name; });
}

}  // namespace tam
