// Fuzzing entry of the stored settings: the input is the settings file found at start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tam::testing::TempFolder folder{"tamborel-fuzz"};
    tam::Log::setStderr(false);
    // Each input starts from an empty folder: damaged files kept aside would pile up.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::filesystem::remove_all(entry.path());
    }
    const std::string file =
        folder.write("settings.json", std::string(reinterpret_cast<const char*>(data), size));
    tam::Prefs prefs(file);
    (void)prefs.getInt("LastLevel", 1);
    (void)prefs.getString("Language", "en");
    tam::Log::clearRecent();
    return 0;
}
