// Fuzzing entry of the script parser: the input is a script.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scripting/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tam::Log::setStderr(false);
    (void)tam::ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                   "fuzz.txt");
    tam::Log::clearRecent();
    return 0;
}
