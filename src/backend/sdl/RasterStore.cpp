/*
 * Keeps rasterised SVG pictures as files in the cache folder, so that a later load can read pixels
 * instead of rasterising again. Saving packs the pixels into runs of one colour. An entry from
 * save is written at once; one from saveLater waits in kept_, moves to due_ at the next endFrame
 * and is written by the one after, or by the destructor. Loading looks at the waiting entries
 * first, then at the file, and hands the rows to the caller's destination. Without a cache folder
 * nothing is stored or found.
 */
#include "backend/sdl/RasterStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "backend/sdl/ImageCache.h"
#include "backend/sdl/RasterFileHeader.h"
#include "backend/sdl/RasterHash.h"
#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/files/FileWriter.h"
#include "engine/media/Resources.h"

namespace tam {
namespace fs = std::filesystem;
namespace {

using Header = RasterFileHeader;

// A header as the store writes it, whatever picture it is for.
bool wellFormed(const Header& h) {
    // A side of at least 1 also keeps read from dividing by a row size of zero.
    const auto side = [](std::uint32_t n) { return n >= 1 && n <= ImageCache::kMaxSide; };
    return h.magic == Header::kMagic && side(h.width) && side(h.height) &&
           SDL_BYTESPERPIXEL(h.format) == 4 && !SDL_ISPIXELFORMAT_FOURCC(h.format);
}

// Ties the file to this very SVG and to its exact length: a 100x50 raster needs the 48-byte header
// and 20000 bytes of pixels. The pixels' own hash is not looked at here, since it takes reading
// them all.
bool plausible(const Header& h, std::string_view svg, std::uint64_t svgHash, std::size_t fileSize) {
    return wellFormed(h) && h.svgBytes == svg.size() && h.svgHash == svgHash &&
           fileSize == sizeof(Header) + Header::pixelBytes(h.width, h.height);
}

}  // namespace

std::uint64_t RasterStore::hashOf(const void* bytes, std::size_t size) {
    return RasterHash::of(bytes, size);
}

// The size in the name is the one asked for; the raster's own size stands in the header. Even two
// ints at their longest make 40 characters, so the buffer cannot cut the name short.
std::string RasterStore::fileName(std::string_view svg, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d",
                  static_cast<unsigned long long>(hashOf(svg.data(), svg.size())), width, height);
    return std::string(name) + std::string(Header::kExtension);
}

// An empty path means there is no cache folder, which load and entryOf take as storing being off.
std::string RasterStore::pathOf(std::string_view svg, int width, int height) const {
    const std::string& folder = resources_.cacheDir();
    return folder.empty() ? std::string()
                          : (fs::path(folder) / fileName(svg, width, height)).string();
}

RasterStore::~RasterStore() {
    // The older batch goes first: when a path waits in both lists, the newer raster is written
    // last and stays.
    for (const std::vector<Entry>* waitingEntries : {&due_, &kept_}) {
        for (const Entry& entry : *waitingEntries) {
            write(entry);
        }
    }
}

RasterStore::Read RasterStore::load(std::string_view svg, int width, int height,
                                    const Destination& to) const {
    const std::string path = pathOf(svg, width, height);
    // A waiting entry is newer than any file at its path, so it is used before the disk is looked
    // at.
    if (const Entry* unwritten = path.empty() ? nullptr : waiting(path)) {
        const Header& h = unwritten->header;
        if (!to.start(static_cast<int>(h.width), static_cast<int>(h.height), h.format)) {
            return Read::Declined;
        }
        std::vector<Uint32> pixels(std::size_t{h.width} * h.height);
        unpack(unwritten->runs, pixels.data());
        to.rows(0, static_cast<int>(h.height), pixels.data());
        return Read::Whole;
    }
    if (path.empty() || !FileReader::isRegularFile(path)) {
        return Read::None;  // not stored yet
    }
    std::string problem;
    const Read read = RasterStore::read(path, svg, to, problem);
    if (read == Read::None) {
        Log::info("the stored raster " + path + " is damaged or out of date (" + problem +
                  "); rasterising again");
        return read;
    }
    // Recently used: kept longest when the folder is trimmed.
    std::error_code ignored;
    // The modification time serves as the time of last use, by which trimFolder sorts. A declined
    // file is marked too, as its header was good. A failure here only makes the file look older
    // than it is.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
    return read;
}

SDL_Surface* RasterStore::load(std::string_view svg, int width, int height) const {
    SDL_Surface* raster = nullptr;
    const Destination into{
        [&raster](int w, int h, Uint32 format) {
            raster = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            // A surface that needs locking is declined, since the rows are copied straight into
            // its memory.
            return raster && !SDL_MUSTLOCK(raster);
        },
        [&raster](int firstRow, int rowCount, const void* pixels) {
            // The rows come packed, while the surface's rows lie a pitch apart and may have
            // padding between them, hence one copy for each row.
            const auto rowBytes = static_cast<std::size_t>(raster->w) * 4;
            for (int row = 0; row < rowCount; ++row) {
                std::memcpy(
                    static_cast<char*>(raster->pixels) + (firstRow + row) * raster->pitch,
                    static_cast<const char*>(pixels) + static_cast<std::size_t>(row) * rowBytes,
                    rowBytes);
            }
        }};
    if (load(svg, width, height, into) != Read::Whole) {
        // Frees a surface that start made but the load did not fill properly; still null when
        // start was never called.
        SDL_FreeSurface(raster);
        return nullptr;
    }
    return raster;
}

// The pointer leads into one of the two lists, so it holds only until saveLater or endFrame
// changes them. The newer list is searched first.
const RasterStore::Entry* RasterStore::waiting(const std::string& path) const {
    for (const std::vector<Entry>* waitingEntries : {&kept_, &due_}) {
        for (const Entry& entry : *waitingEntries) {
            if (entry.path == path) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// The pixels are checked as they are read, a band at a time: a full-screen raster is
// megabytes, which a copy of it all would spend memory on beside the texture it goes to.
RasterStore::Read RasterStore::read(const std::string& path, std::string_view svg,
                                    const Destination& to, std::string& problem) {
    std::error_code failed;
    const std::uintmax_t fileSize = fs::file_size(path, failed);
    Header h{};
    if (failed) {
        problem = failed.message();
        return Read::None;
    }
    if (!FileReader::readPart(path, 0, {reinterpret_cast<char*>(&h), sizeof h}, problem)) {
        return Read::None;
    }
    // The header check gives no reason of its own, so the text is set before it.
    problem = "its checks fail";
    if (!plausible(h, svg, hashOf(svg.data(), svg.size()), fileSize)) {
        return Read::None;
    }
    if (!to.start(static_cast<int>(h.width), static_cast<int>(h.height), h.format)) {
        return Read::Declined;
    }
    const std::size_t rowBytes = std::size_t{h.width} * 4;
    const std::size_t size = Header::pixelBytes(h.width, h.height);
    // The band is a whole number of rows, so that take can count them by division. A row longer
    // than kBandBytes still gets a band of one row. With rows of 2560 bytes, a limit of 10000
    // would give 3 rows, 7680 bytes.
    std::vector<char> band(std::max<std::size_t>(1, kBandBytes / rowBytes) * rowBytes);
    RasterHash hash(size);
    int firstRow = 0;
    const auto take = [&](std::span<const char> rows) {
        hash.add(rows.data(), rows.size());
        const auto rowCount = static_cast<int>(rows.size() / rowBytes);
        to.rows(firstRow, rowCount, rows.data());
        firstRow += rowCount;
    };
    if (!FileReader::readBands(path, sizeof h, size, band, take, problem)) {
        return Read::None;
    }
    problem = "its checks fail";
    // By now the destination has been given every row. On a mismatch, as after a failed read
    // above, it holds pixels that must be thrown away.
    return hash.value() == h.pixelsHash ? Read::Whole : Read::None;
}

bool RasterStore::save(std::string_view svg, int width, int height, const SDL_Surface& raster) {
    std::optional<Entry> entry = entryOf(svg, width, height, raster);
    return entry && write(*entry);
}

// Packs the pixels now, so the raster may be changed or freed after the call; the hashing and
// writing of the pixels is left to endFrame.
void RasterStore::saveLater(std::string_view svg, int width, int height,
                            const SDL_Surface& raster) {
    if (std::optional<Entry> entry = entryOf(svg, width, height, raster)) {
        kept_.push_back(std::move(*entry));
    }
}

void RasterStore::endFrame() {
    for (const Entry& entry : due_) {
        write(entry);
    }
    // Clearing before the swap leaves kept_ empty for the coming frame and turns this frame's
    // entries into the next batch. A raster saved during frame 5 is thus written at the end of
    // frame 6.
    due_.clear();
    std::swap(due_, kept_);
}

// Gives nothing when storing is off or the pixels cannot be read directly as 4-byte values. The
// header's pixelsHash stays 0 until write works it out.
std::optional<RasterStore::Entry> RasterStore::entryOf(std::string_view svg, int width, int height,
                                                       const SDL_Surface& raster) const {
    std::string path = pathOf(svg, width, height);
    if (path.empty() || SDL_BYTESPERPIXEL(raster.format->format) != 4 || SDL_MUSTLOCK(&raster)) {
        return std::nullopt;
    }
    const auto w = static_cast<std::uint32_t>(raster.w);
    const auto h = static_cast<std::uint32_t>(raster.h);
    Entry entry{std::move(path),
                {Header::kMagic, w, h, raster.format->format, 0, svg.size(),
                 hashOf(svg.data(), svg.size()), 0},
                {}};
    for (std::uint32_t row = 0; row < h; ++row) {
        const auto* pixel = reinterpret_cast<const Uint32*>(
            static_cast<const char*>(raster.pixels) +
            std::size_t{row} * static_cast<std::size_t>(raster.pitch));
        // Ends at the picture's width, so padding at the end of a row never enters the runs.
        addRuns(pixel, pixel + w, entry.runs);
    }
    return entry;
}

// Four pixels at a time while they match: most of a picture lies in long runs.
void RasterStore::addRuns(const Uint32* pixel, const Uint32* end, std::vector<Run>& runs) {
    while (pixel != end) {
        const Uint32 colour = *pixel;
        // The colour twice over, to compare two pixels with one 64-bit operation.
        const std::uint64_t twice = (std::uint64_t{colour} << 32) | colour;
        const Uint32* past = pixel + 1;
        for (std::uint64_t four[2] = {}; end - past >= 4; past += 4) {
            // Copied rather than read through a cast pointer, because `past` need not be aligned
            // for 8-byte words.
            std::memcpy(four, past, sizeof four);
            if (((four[0] ^ twice) | (four[1] ^ twice)) != 0) {
                break;
            }
        }
        // Finds the exact end after the steps of four. In a long row that starts with 7 equal
        // pixels, the first is taken as given, one step covers the next 4, the second step meets
        // the other colour, and this loop adds the last 2.
        while (past != end && *past == colour) {
            ++past;
        }
        const auto count = static_cast<std::uint32_t>(past - pixel);
        if (!runs.empty() && runs.back().pixel == colour) {
            runs.back().count += count;  // a run that goes on from the row before
        } else {
            runs.push_back({count, colour});
        }
        pixel = past;
    }
}

void RasterStore::unpack(const std::vector<Run>& runs, Uint32* pixels) {
    for (const Run& run : runs) {
        pixels = std::fill_n(pixels, run.count, run.pixel);
    }
}

// Fills `out` from where the last call stopped and returns how many pixels it gave, 0 once the
// runs are used up. With runs of 5 and 3 and room for 4, the first call takes 4 of the first run,
// the second takes its last one and the 3 after it, and the third gives 0.
std::size_t RasterStore::unpackSome(const std::vector<Run>& runs, RunPlace& at,
                                    std::span<Uint32> out) {
    std::size_t filled = 0;
    for (; filled < out.size() && at.run < runs.size(); ++at.run, at.used = 0) {
        const Run& run = runs[at.run];
        const std::size_t taken = std::min<std::size_t>(run.count - at.used, out.size() - filled);
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(filled), taken, run.pixel);
        filled += taken;
        at.used += static_cast<std::uint32_t>(taken);
        // The run has pixels left because `out` is full; leaving here skips the loop's step, which
        // would move on to the next run and lose them.
        if (at.used < run.count) {
            break;
        }
    }
    return filled;
}

// The pixels are laid out and checked only now, off the frame that made them, a band at a time:
// once for the check in the header, which comes first, then to be written after it.
bool RasterStore::write(const Entry& entry) {
    std::error_code failed;
    const std::string folder = fs::path(entry.path).parent_path().string();
    fs::create_directories(folder, failed);
    // The folder is gone through once, before the first write that finds the flag unset, not at
    // every save.
    if (!trimmed_) {
        trimmed_ = true;
        trimFolder(folder);
    }
    Header header = entry.header;
    std::vector<Uint32> band(kBandBytes / sizeof(Uint32));
    RasterHash hash(Header::pixelBytes(header.width, header.height));
    RunPlace place;
    for (std::size_t n; (n = unpackSome(entry.runs, place, band)) > 0;) {
        hash.add(band.data(), n * sizeof(Uint32));
    }
    header.pixelsHash = hash.value();
    // The status is that of a link itself, so even a link that leads nowhere counts as present. A
    // status that cannot be read is not "not found" either, and ownsFile then refuses the path.
    if (std::error_code absent;
        fs::symlink_status(entry.path, absent).type() != fs::file_type::not_found &&
        !ownsFile(entry.path)) {
        Log::info("the raster " + entry.path +
                  " would replace a file that is not the game's; not kept");
        return false;
    }
    bool headerGiven = false;
    // Back to the first pixel: the pass for the hash has used up the runs.
    place = {};
    const auto nextPiece = [&]() -> std::string_view {
        if (!headerGiven) {
            headerGiven = true;
            return {reinterpret_cast<const char*>(&header), sizeof header};
        }
        const std::size_t n = unpackSome(entry.runs, place, band);
        // After the last pixel this piece is empty, the only sign of the end that the writer gets.
        return {reinterpret_cast<const char*>(band.data()), n * sizeof(Uint32)};
    };
    const std::string problem =
        FileWriter::writeAtomicallyInPieces(entry.path, nextPiece, FileWriter::Durability::Remade);
    if (!problem.empty()) {
        // Only information, since a raster that is not kept can be made again from its SVG.
        Log::info("cannot keep the raster " + entry.path + " (" + problem + ")");
    }
    return problem.empty();
}

// Whether the file at `path` is one of the store's: a regular file (not a link) whose own name
// ends in ".raster" and that begins with a header the store writes. Only such files are ever
// replaced or removed, since the folder may hold other things of the user's.
bool RasterStore::ownsFile(const fs::path& path) {
    std::error_code failed;
    if (fs::symlink_status(path, failed).type() != fs::file_type::regular ||
        !path.filename().string().ends_with(Header::kExtension)) {
        return false;
    }
    Header h{};
    std::string problem;
    return FileReader::readPart(path.string(), 0, {reinterpret_cast<char*>(&h), sizeof h},
                                problem) &&
           wellFormed(h);
}

// A leftover of one of the store's own saves that was cut off: "<entry>.raster.tmp-XXXXXX".
bool RasterStore::isInterruptedSave(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::string infix =
        std::string(Header::kExtension) + std::string(FileWriter::kTemporaryInfix);
    const std::size_t at = name.rfind(infix);
    std::error_code failed;
    // The length test puts the infix right before a last part as long as the temporary pattern.
    // The characters of that part are not compared.
    return at != std::string::npos &&
           name.size() == at + infix.size() + FileWriter::kTemporaryPattern.size() &&
           fs::symlink_status(path, failed).type() == fs::file_type::regular;
}

// Drops the entries used longest ago (and leftovers of interrupted saves) while the folder is
// over its limit. Only the store's own files count and go; nothing else there is touched.
void RasterStore::trimFolder(const std::string& folder) {
    struct Kept {
        fs::file_time_type used;
        std::uintmax_t bytes;
        fs::path path;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code failed;
    // An error while listing ends the loop, and the trimming goes on with the files found so far.
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end;
         it.increment(failed)) {
        const fs::path& path = it->path();
        if (!isInterruptedSave(path) && !ownsFile(path)) {
            continue;
        }
        std::error_code unreadable;
        const std::uintmax_t bytes = fs::file_size(path, unreadable);
        const fs::file_time_type used = fs::last_write_time(path, unreadable);
        if (!unreadable) {
            kept.push_back({used, bytes, path});
            total += bytes;
        }
    }
    if (total <= kFolderLimit) {
        return;
    }
    // Oldest first, leftovers of cut-off saves among them by their own age.
    std::ranges::sort(kept, {}, &Kept::used);
    for (const Kept& entry : kept) {
        // Goes down to three quarters of the limit, not just below it, so that a few new rasters
        // do not call for trimming again. With a limit of 400 MB, removal would stop at 300 MB or
        // less.
        if (total <= kFolderLimit / 4 * 3) {
            break;
        }
        // A file that could not be removed still counts, so further ones go in its place.
        if (fs::remove(entry.path, failed)) {
            total -= entry.bytes;
        }
    }
}

}  // namespace tam
