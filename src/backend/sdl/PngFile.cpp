/*
 * Encodes a picture as PNG into a string through a custom SDL stream, then passes the string to
 * the atomic file writer, so the encoder never touches the disk. Failures of either step are
 * logged and come back as false.
 */
#include "backend/sdl/PngFile.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/files/FileWriter.h"

namespace tam {
namespace {

// An SDL stream that appends everything written to it to a string.
size_t appendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    auto* into = static_cast<std::string*>(stream->hidden.unknown.data1);
    into->append(static_cast<const char*>(bytes), size * count);
    // SDL expects the number of whole items written; appending takes them all.
    return count;
}

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

bool encode(SDL_Surface* picture, std::string& png) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = appendToString;
    stream->close = closeStream;
    // The stream only borrows the string, which must outlive the save call below.
    stream->hidden.unknown.data1 = &png;
    // With freedst set, SDL_image closes the stream through closeStream, which frees it, so it is
    // not freed here.
    return IMG_SavePNG_RW(picture, stream, /*freedst=*/1) == 0;
}

}  // namespace

bool PngFile::write(SDL_Surface* picture, const std::string& path) {
    std::string png;
    if (!picture || !encode(picture, png)) {
        Log::error("cannot write the screenshot " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    if (const std::string problem = FileWriter::writeAtomically(path, png); !problem.empty()) {
        Log::error("cannot write the screenshot " + path + " (" + problem + ")");
        return false;
    }
    return true;
}

}  // namespace tam
