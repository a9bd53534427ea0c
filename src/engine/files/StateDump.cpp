#include "engine/files/StateDump.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/files/FileWriter.h"
#include "engine/files/Prefs.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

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
    if (!std::isfinite(value) || static_cast<double>(narrow) != value) {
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

StateDump::Json rect(Vec2 low, Vec2 high) {
    return StateDump::Json::array({low.x, low.y, high.x, high.y});
}

// The touch area of a control, else the box of its picture or label, in canvas units.
std::optional<Vec2> canvasSize(const SceneObject& o) {
    if (const auto* button = o.getComponent<Button>()) {
        return button->size;
    }
    if (const auto* toggle = o.getComponent<Toggle>()) {
        return toggle->size;
    }
    if (const auto* image = o.getComponent<UiImage>()) {
        return image->size;
    }
    if (const auto* text = o.getComponent<UiText>()) {
        return text->size;
    }
    return std::nullopt;
}

StateDump::Json canvasRect(const Canvas& canvas, const SceneObject& o) {
    const std::optional<Vec2> size = canvasSize(o);
    if (!size) {
        return nullptr;
    }
    const Vec3 scale = o.node().lossyScale();
    const Vec2 half{std::abs(size->x * scale.x) * canvas.scale() / 2,
                    std::abs(size->y * scale.y) * canvas.scale() / 2};
    const Vec2 centre = canvas.screenPosition(o);
    return rect(centre - half, centre + half);
}

// The world box of a collider, else of a picture turned with its object.
std::optional<Collider2D::Bounds> worldBounds(const SceneObject& o) {
    if (const auto* collider = o.getComponent<Collider2D>()) {
        return collider->bounds();
    }
    const auto* sprite = o.getComponent<Sprite>();
    if (!sprite) {
        return std::nullopt;
    }
    const Vec3 scale = o.node().lossyScale();
    const float turn = o.node().rotation().z * std::numbers::pi_v<float> / 180;
    const float w = std::abs(sprite->size.x * scale.x) / 2;
    const float h = std::abs(sprite->size.y * scale.y) / 2;
    const float c = std::abs(std::cos(turn));
    const float s = std::abs(std::sin(turn));
    const Vec2 half{w * c + h * s, w * s + h * c};
    const Vec2 centre = o.node().position().xy();
    return Collider2D::Bounds{centre - half, centre + half};
}

StateDump::Json worldRect(const Camera& camera, const SceneObject& o) {
    const std::optional<Collider2D::Bounds> bounds = worldBounds(o);
    if (!bounds) {
        return nullptr;
    }
    return rect(camera.worldToScreen({bounds->min.x, bounds->min.y, 0}),
                camera.worldToScreen({bounds->max.x, bounds->max.y, 0}));
}

const char* levelName(LogLevel level) {
    return level == LogLevel::Error ? "error" : "info";
}

}  // namespace

StateDump::Json StateDump::build(Engine& engine) {
    Json dump = Json::object();
    const Scene* scene = engine.scene();
    dump["scene"] =
        scene ? Json{{"name", scene->name()}, {"buildIndex", scene->buildIndex()}} : Json();
    dump["frame"] = engine.time().frameCount;
    // Rounded to microseconds, so that 120 frames of 1/60 s read 2.0.
    dump["seconds"] = std::round(engine.time().unscaledTime * 1e6) / 1e6;
    Json objects = Json::array();
    if (scene) {
        scene->forEachObject([&objects](SceneObject& o) { objects.push_back(object(o)); });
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

StateDump::Json StateDump::object(const SceneObject& o) {
    const Node& node = o.node();
    return Json{{"path", o.path()},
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
    if (const Canvas* canvas = Canvas::of(o)) {
        return canvasRect(*canvas, o);
    }
    if (const Camera* camera = Camera::main()) {
        return worldRect(*camera, o);
    }
    return nullptr;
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
    const std::string text = build(engine).dump(2, ' ', false, Json::error_handler_t::replace);
    const std::string problem = FileWriter::writeAtomically(file, text + '\n');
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
