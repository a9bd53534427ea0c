/*
 * Keeps at most one pending scene position and turns it into a scene through the loader callback.
 * Both LoadScene overloads only store a position; buildRequested consumes it later, and build
 * stores and consumes in one call. Positions are range-checked where they are stored, so the build
 * list must not shrink while a request waits.
 */
#include "engine/core/SceneManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace tam {

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("scene \"" + std::string(name) + "\" is not in the build list");
        return;
    }
    // A request made before an earlier one was carried out replaces it.
    request_ = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("no scene at build position " + std::to_string(buildIndex));
        return;
    }
    request_ = buildIndex;
}

std::unique_ptr<Scene> SceneManager::buildRequested() {
    if (!request_) {
        return nullptr;
    }
    const int index = *request_;
    // Cleared before the loader runs, so a LoadScene made during loading stays pending, and a
    // missing loader drops the request.
    request_.reset();
    if (!loader_) {
        Log::error("no scene loader");
        return nullptr;
    }
    return loader_(buildList_[static_cast<std::size_t>(index)], index);
}

std::unique_ptr<Scene> SceneManager::build(std::string_view nameOrIndex) {
    int index = -1;
    const auto [end, error] =
        std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    // Text counts as a position only when all of it parses: "2" is position 2, while "2b" stops
    // early and is looked up as a name.
    if (error != std::errc() || end != nameOrIndex.data() + nameOrIndex.size()) {
        index = buildIndexOf(nameOrIndex);
    }
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        Log::error("scene \"" + std::string(nameOrIndex) + "\" is not in the build list");
        return nullptr;
    }
    request_ = index;
    return buildRequested();
}

}  // namespace tam
