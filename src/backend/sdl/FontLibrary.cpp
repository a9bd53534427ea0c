#include "backend/sdl/FontLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/media/Resources.h"

namespace tam {
namespace {

constexpr int kProbePoints = 100;
constexpr int kMinPoints = 4;
constexpr int kMaxPoints = 400;

// Andika (fonts-sil-andika) is made for children learning to read: single-storey a and g,
// letters that are not mirror images of each other. Bold DejaVu (fonts-dejavu-core) stands in
// where it is missing.
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

std::vector<std::string> FontLibrary::candidates(const std::string& assetsDir) {
    std::vector<std::string> files;
    std::error_code ignored;
    // Stepped with an error code: the throwing form ends the game on an unreadable entry.
    for (std::filesystem::directory_iterator it(assetsDir + "/fonts", ignored), end;
         !ignored && it != end; it.increment(ignored)) {
        const std::string extension = it->path().extension().string();
        if (extension == ".ttf" || extension == ".otf") {
            files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    for (const char* system : kSystemFonts) {
        if (std::filesystem::exists(system, ignored)) {
            files.emplace_back(system);
        }
    }
    return files;
}

void FontLibrary::load() {
    looked_ = true;
    for (const std::string& file : candidates(resources_.assetsDir())) {
        if (tryFile(file)) {
            return;
        }
    }
    Log::error("no usable font found, texts are not drawn");
}

bool FontLibrary::available() {
    if (!looked_) {
        load();
    }
    return !file_.empty();
}

float FontLibrary::lineHeightPerPixel() {
    available();
    return lineHeightPerPoint_;
}

FontLibrary::~FontLibrary() {
    if (font_) {
        TTF_CloseFont(font_);
    }
}

// FreeType reads of the file only what it draws, at each size from the file itself: the whole
// font held in memory would be most of a megabyte. It is checked first to be a regular file
// with something in it, as a FIFO or a device in its place would hold up or flood the reading.
bool FontLibrary::tryFile(const std::string& file) {
    std::string problem;
    char first = 0;
    if (!FileReader::readPart(file, 0, {&first, 1}, problem)) {
        Log::error("font " + file + " cannot be used: " + problem);
        return false;
    }
    font_ = TTF_OpenFont(file.c_str(), kProbePoints);
    if (!font_) {
        Log::error("font " + file + " cannot be read (" + TTF_GetError() + ")");
        return false;
    }
    file_ = file;
    points_ = kProbePoints;
    lineHeightPerPoint_ = static_cast<float>(std::max(1, TTF_FontHeight(font_))) / kProbePoints;
    return true;
}

TTF_Font* FontLibrary::atSize(int pixels) {
    if (!available()) {
        return nullptr;
    }
    const int points = std::clamp(pixels, kMinPoints, kMaxPoints);
    if (points != points_) {
        if (TTF_SetFontSize(font_, points) != 0) {
            return nullptr;
        }
        points_ = points;
    }
    return font_;
}

}  // namespace tam
