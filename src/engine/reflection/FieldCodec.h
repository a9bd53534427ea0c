#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace tam {

using Json = nlohmann::json;

// What reading a field from a scene file needs beyond the value: a place to report a bad value
// and a way to resolve object paths once the whole scene is built.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    virtual void error(const std::string& message) = 0;
    // Runs after the whole scene (or prefab placement) is built.
    virtual void defer(std::function<void(Scene&)> resolve) = 0;
};

// Converts one field type between its C++ form and JSON. from() returns false on a value of the
// wrong type, leaving the field unchanged.
template <class T>
struct FieldCodec;

template <class T>
requires std::is_arithmetic_v<T>
struct FieldCodec<T> {
    static Json to(const T& value) { return value; }
    static bool from(const Json& j, T& value, LoadContext&) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) {
                return false;
            }
            value = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            // A number above the signed range would wrap round when read as long long.
            if (!j.is_number_integer() ||
                (j.is_number_unsigned() &&
                 j.get<unsigned long long>() >
                     static_cast<unsigned long long>(std::numeric_limits<long long>::max())) ||
                j.get<long long>() < std::numeric_limits<T>::min() ||
                j.get<long long>() > std::numeric_limits<T>::max()) {
                return false;
            }
            value = j.get<T>();
        } else {
            if (!j.is_number() || !std::isfinite(j.get<double>()) ||
                std::abs(j.get<double>()) > std::numeric_limits<T>::max()) {
                return false;
            }
            value = j.get<T>();
        }
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static Json to(const std::string& value) { return value; }
    static bool from(const Json& j, std::string& value, LoadContext&) {
        if (!j.is_string()) {
            return false;
        }
        value = j.get<std::string>();
        return true;
    }
};

// Reads a fixed number of finite numbers from an array into out[].
bool readNumbers(const Json& j, float* out, std::size_t count, std::size_t required);

template <>
struct FieldCodec<Vec2> {
    static Json to(const Vec2& v) { return Json::array({v.x, v.y}); }
    static bool from(const Json& j, Vec2& v, LoadContext&) {
        float n[2] = {v.x, v.y};
        if (!readNumbers(j, n, 2, 2)) {
            return false;
        }
        v = {n[0], n[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static Json to(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static bool from(const Json& j, Vec3& v, LoadContext&) {
        float n[3] = {v.x, v.y, v.z};
        if (!readNumbers(j, n, 3, 2)) {
            return false;
        }
        v = {n[0], n[1], n[2]};
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static Json to(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static bool from(const Json& j, Color& c, LoadContext&) {
        float n[4] = {c.r, c.g, c.b, c.a};
        if (!readNumbers(j, n, 4, 3)) {
            return false;
        }
        c = {n[0], n[1], n[2], n[3]};
        return true;
    }
};

// A reference is written as the path of the referenced object; for a component reference,
// the first component of that type on the object.
template <class T>
struct FieldCodec<Ref<T>> {
    static Json to(const Ref<T>& ref) {
        if (!ref) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            return ref->path();
        } else {
            return ref->object().path();
        }
    }
    static bool from(const Json& j, Ref<T>& ref, LoadContext& context) {
        if (j.is_null()) {
            ref = nullptr;
            return true;
        }
        if (!j.is_string()) {
            return false;
        }
        const std::string path = j.get<std::string>();
        context.defer([&ref, path, &context](Scene& scene) {
            SceneObject* target = scene.findPath(path);
            if (!target) {
                context.error("reference to missing object " + path);
                return;
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                ref = target;
            } else {
                ref = target->getComponent<T>();
                if (!ref) {
                    context.error("object " + path + " has no component of the referenced type");
                }
            }
        });
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Json to(const std::vector<T>& list) {
        Json out = Json::array();
        for (const T& item : list) {
            out.push_back(FieldCodec<T>::to(item));
        }
        return out;
    }
    static bool from(const Json& j, std::vector<T>& list, LoadContext& context) {
        if (!j.is_array()) {
            return false;
        }
        std::vector<T> read(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::from(j[i], read[i], context)) {
                return false;
            }
        }
        // Moving keeps the elements where they are, so deferred references still land.
        list = std::move(read);
        return true;
    }
};

}  // namespace tam
