#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/AudioClip.h"

namespace tam {

// Finds the game's packaged files under the assets folder. Names are plain names inside it:
// one that would leave the folder (absolute, "..", a backslash) is refused with an error line.
class Resources {
  public:
    explicit Resources(std::string assetsDir = "assets");

    const std::string& assetsDir() const { return assetsDir_; }
    void setAssetsDir(std::string dir);
    // Where pictures rasterised in an earlier run are kept; empty: nowhere.
    const std::string& cacheDir() const { return cacheDir_; }
    void setCacheDir(std::string dir) { cacheDir_ = std::move(dir); }
    static bool isSafeName(std::string_view name);

    // "Sounds/Buzzer" → the WAV file in assets/sounds. None, with an error line, when the file
    // is missing or is not a sound.
    const AudioClip* loadSound(std::string_view path);
    // Paths of packaged files by plain name; empty (and an error line) for an unsafe name.
    std::string imageFile(std::string_view name) const;
    std::string prefabFile(std::string_view name) const;
    std::string sceneFile(std::string_view name) const;
    std::string file(std::string_view folder, std::string_view name,
                     std::string_view extension) const;

  private:
    std::string assetsDir_;
    std::string cacheDir_;
    std::map<std::string, std::optional<AudioClip>, std::less<>> sounds_;
};

}  // namespace tam
