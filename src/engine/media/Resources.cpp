/*
 * Builds the paths of packaged files from plain names and keeps a table of the sounds already
 * asked for. Paths go through file(), which checks the name first and gives an empty string for
 * one it refuses. loadSound() also looks at the file itself and stores the outcome, failures
 * included, until setAssetsDir() empties the table.
 */
#include "engine/media/Resources.h"

#include "engine/core/Log.h"
#include "engine/files/FileReader.h"

namespace tam {
namespace {

// A WAV file starts with "RIFF", four bytes of size that are not compared here, then "WAVE": 12
// bytes in all. A failed read counts as not a sound.
bool looksLikeWave(const std::string& file) {
    char header[12] = {};
    std::string problem;
    return FileReader::readPart(file, 0, header, problem) &&
           std::string_view(header, 4) == "RIFF" && std::string_view(header + 8, 4) == "WAVE";
}

}  // namespace

Resources::Resources(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

void Resources::setAssetsDir(std::string dir) {
    assetsDir_ = std::move(dir);
    // Sounds found under the old folder no longer apply. Pointers that loadSound() gave out point
    // into this table, so none may be used after this call.
    sounds_.clear();
}

bool Resources::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash be noticed: for "a/" (size 2) start becomes 2, the part there
    // is empty and the name is refused. For "ui/star" the parts are "ui" and "star", then start is
    // 8 and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string Resources::file(std::string_view folder, std::string_view name,
                            std::string_view extension) const {
    if (!isSafeName(name)) {
        Log::error("refused resource name \"" + std::string(name) +
                   "\": it must be a plain name inside assets");
        return {};
    }
    return assetsDir_ + "/" + std::string(folder) + "/" + std::string(name) +
           std::string(extension);
}

std::string Resources::imageFile(std::string_view name) const {
    return file("images", name, ".svg");
}
std::string Resources::prefabFile(std::string_view name) const {
    return file("prefabs", name, ".json");
}
std::string Resources::sceneFile(std::string_view name) const {
    return file("scenes", name, ".json");
}

const AudioClip* Resources::loadSound(std::string_view path) {
    if (auto it = sounds_.find(path); it != sounds_.end()) {
        // An entry without a clip is an earlier failure: the answer is null again, without a
        // second error line.
        return it->second ? &*it->second : nullptr;
    }
    std::optional<AudioClip> clip;
    constexpr std::string_view folder = "Sounds/";
    if (path.substr(0, folder.size()) != folder) {
        Log::error("resource " + std::string(path) + " is not a sound");
    } else {
        const std::string name(path.substr(folder.size()));
        const std::string wav = file("sounds", name, ".wav");
        if (wav.empty()) {
            // already reported
        } else if (!FileReader::isRegularFile(wav)) {
            Log::error("sound resource " + std::string(path) + " not found");
        } else if (!looksLikeWave(wav)) {
            Log::error("resource " + std::string(path) + " is not a sound");
        } else {
            clip = AudioClip{name, wav};
        }
    }
    // Failures are stored too. Map entries stay where they are as others are added, so the
    // returned pointer outlives later loads.
    auto [it, inserted] = sounds_.emplace(std::string(path), std::move(clip));
    return it->second ? &*it->second : nullptr;
}

}  // namespace tam
