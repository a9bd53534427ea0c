#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/sdl/RasterFileHeader.h"

namespace tam {

class Resources;

// Rasterised pictures kept on disk, so that the next start draws its first frame without
// rasterising a single SVG picture. An entry is found by the picture's content and the size it
// was rasterised at: a changed picture is simply another entry. Each file carries checks of
// what it holds; a damaged entry is ignored (and replaced by the next save), and a file is
// written whole under a temporary name and then renamed, so a reader never sees half of one.
// The folder is kept below a size limit by dropping the entries used longest ago. Only the
// store's own files are ever replaced or removed: anything else in the folder stays as it is.
// The rasters of a frame are written while the frame after it is drawn, or when the store
// ends, so that the player does not wait for the disk to see a first frame or a new size.
class RasterStore {
  public:
    // The folder is the resources' cache folder at the time of each call; empty: keeps nothing.
    explicit RasterStore(const Resources& resources) : resources_(resources) {}
    // Writes what is still waiting.
    ~RasterStore();
    RasterStore(const RasterStore&) = delete;
    RasterStore& operator=(const RasterStore&) = delete;

    // Where a stored raster goes as it is read, a band of rows at a time, so that no whole copy
    // of its pixels is made on the way: `start` is told its size and format and says whether to
    // take it; `rows` then gets each band, its pixels packed (4 bytes each, no gaps).
    struct Destination {
        std::function<bool(int width, int height, Uint32 format)> start;
        std::function<void(int firstRow, int rowCount, const void* pixels)> rows;
    };
    enum class Read {
        None,      // nothing stored whole: the destination may hold part of a damaged one
        Declined,  // one is stored whole, but `start` did not take it
        Whole,
    };
    // Reads the raster of `svg` at width × height pixels into `to` (one waiting to be written
    // too).
    Read load(std::string_view svg, int width, int height, const Destination& to) const;
    // The same into a new raster, or null when none is stored whole. The caller frees it.
    SDL_Surface* load(std::string_view svg, int width, int height) const;
    // Keeps `raster`, the picture `svg` rasterised at width × height; false when it could not.
    bool save(std::string_view svg, int width, int height, const SDL_Surface& raster);
    // Keeps `raster` in runs of equal pixels (the game's flat art takes a few per cent of its
    // size so), to be written at the end of the next frame.
    void saveLater(std::string_view svg, int width, int height, const SDL_Surface& raster);
    // Ends a drawn frame: writes what was kept for later before this frame began.
    void endFrame();

    // The folder is trimmed to three quarters of this when it grows past it.
    static constexpr std::uintmax_t kFolderLimit = std::uintmax_t{256} << 20;
    // About how much of a raster is held at once while it is read.
    static constexpr std::size_t kBandBytes = std::size_t{64} << 10;

    static std::uint64_t hashOf(const void* bytes, std::size_t size);
    // The entry's file name.
    static std::string fileName(std::string_view svg, int width, int height);

  private:
    struct Run {
        std::uint32_t count;
        Uint32 pixel;
    };
    // A raster to keep: its file's header (the check of the pixels filled in when it is
    // written) and its pixels, row after row, in runs.
    struct Entry {
        std::string path;
        RasterFileHeader header;
        std::vector<Run> runs;
    };
    std::optional<Entry> entryOf(std::string_view svg, int width, int height,
                                 const SDL_Surface& raster) const;
    static void addRuns(const Uint32* pixel, const Uint32* end, std::vector<Run>& runs);
    static void unpack(const std::vector<Run>& runs, Uint32* pixels);
    // Where the pixels of a list of runs have been unpacked to.
    struct RunPlace {
        std::size_t run = 0;
        std::uint32_t used = 0;  // of that run's pixels
    };
    static std::size_t unpackSome(const std::vector<Run>& runs, RunPlace& at,
                                  std::span<Uint32> out);
    bool write(const Entry& entry);
    const Entry* waiting(const std::string& path) const;
    static Read read(const std::string& path, std::string_view svg, const Destination& to,
                     std::string& problem);
    std::string pathOf(std::string_view svg, int width, int height) const;
    static bool ownsFile(const std::filesystem::path& path);
    static bool isInterruptedSave(const std::filesystem::path& path);
    void trimFolder(const std::string& folder);

    const Resources& resources_;
    bool trimmed_ = false;     // once a run, at its first save
    std::vector<Entry> kept_;  // in this frame, written at the end of the next
    std::vector<Entry> due_;   // at the end of this frame
};

}  // namespace tam
