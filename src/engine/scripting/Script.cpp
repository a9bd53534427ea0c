/*
 * Builds the text that error lines about a script share: place and quoted value.
 */
#include "engine/scripting/Script.h"

namespace tam {

std::string Script::where(int line) const {
    return "script " + name + " line " + std::to_string(line) + ": ";
}

std::string Script::quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace tam
