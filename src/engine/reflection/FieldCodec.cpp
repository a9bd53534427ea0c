/*
 * Fills float fields from a JSON array, checking every element before writing, so a refused array
 * leaves out[] unchanged.
 */
#include "engine/reflection/FieldCodec.h"

namespace tam {

bool readNumbers(const Json& j, float* out, std::size_t count, std::size_t required) {
    // An array may stop at `required`: [1, 2] for a Vec3 keeps its old z.
    if (!j.is_array() || j.size() < required || j.size() > count) {
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>()) ||
            std::abs(j[i].get<double>()) > std::numeric_limits<float>::max()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace tam
