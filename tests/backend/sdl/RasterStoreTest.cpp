/*
 * Follows rasterised pictures into the cache folder and back out of it, mostly through whole game
 * starts: a frame is drawn, its raster reaches the disk during the next one, and a new drawing
 * target has to find it there. Tests then tamper with the folder between two starts and look at
 * both the pixels drawn and the files left behind. What they hold the store to is that a bad entry
 * costs only a new rasterisation, and that files which are not its own survive both replacing and
 * trimming.
 */
#include "backend/sdl/RasterStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "backend/sdl/RasterFileHeader.h"
#include "backend/sdl/RenderFixture.h"
#include "backend/sdl/SdlAllocations.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};

// One picture drawn by a game start whose raster cache is a fresh folder; a "next start" is a
// new drawing target, which knows nothing of the rasters made before.
class RasterStoreTest : public RenderFixture {
  protected:
    RasterStoreTest() {
        engine_.resources().setCacheDir(cache_.path().string());
        writeSvg("box", "#0000ff");
        addSprite("box", "box", {0, 0, 0});
    }

    // A start that has drawn its first frame and the next, while which the first frame's
    // rasters were written.
    void start() {
        render();
        render();
    }
    void nextStart() {
        // The old target goes first, so that anything its store still had waiting is written
        // before the new start looks in the folder.
        target_.reset();
        start();
    }

    // Width and height are read from the entry's name and stay 0 if the name does not have the
    // expected form.
    struct Stored {
        std::filesystem::path path;
        int width = 0;
        int height = 0;
    };
    // The one raster in the cache folder.
    Stored stored() const {
        Stored found;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(cache_.path())) {
            found.path = entry.path();
            // Skips up to 16 characters, then expects a dash and the size: a name with "-77x77"
            // after its first 16 characters gives 77 and 77.
            std::sscanf(entry.path().filename().c_str(), "%*16s-%dx%d", &found.width,
                        &found.height);
            ++count;
        }
        EXPECT_EQ(count, 1) << "files in the cache folder";
        return found;
    }
    // The store is asked for a raster by the bytes of the SVG file and the size in pixels, so
    // tests that call it directly need the file exactly as it is on disk.
    std::string picture() const {
        std::ifstream in(assets_ / "images" / "box.svg", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::TempFolder cache_{"tamborel-raster-cache"};
};

TEST_F(RasterStoreTest, ANextStartDrawsTheStoredRasterWithoutRasterisingAgain) {
    start();
    expectColor(worldPixel({0, 0}), kBlue);
    const Stored entry = stored();
    // A size of 0 would mean the name was not understood, and the surface made below would not
    // match the entry.
    ASSERT_GT(entry.width, 0);
    // Stored red in place of the blue raster: a start that rasterised again would draw blue.
    RasterStore store(engine_.resources());
    SDL_Surface* red =
        SDL_CreateRGBSurfaceWithFormat(0, entry.width, entry.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000);
    // The same picture and the same size lead to the same entry, so this takes the place of the
    // blue raster.
    ASSERT_TRUE(store.save(picture(), entry.width, entry.height, *red));
    SDL_FreeSurface(red);

    nextStart();
    expectColor(worldPixel({0, 0}), kRed);
}

// A stored raster goes into its texture a band at a time: read whole first, a level's large
// pictures would be held twice over while they load.
TEST_F(RasterStoreTest, AStoredRasterIsReadIntoItsTextureWithoutASecondWholeCopy) {
    // The window shows 76.8 pixels to a unit, so 9 units make 691 pixels across.
    addSprite("big", "box", {0, 0, 0}, {9, 9});
    render();
    const std::size_t rasterBytes = std::size_t{691} * 691 * 4;
    // Only one frame was drawn, so the raster may still be waiting: ending the old target writes
    // it. The new target is made before the count starts, which keeps its own surfaces out of the
    // sum.
    target_.reset();
    target_ = std::make_unique<OffscreenTarget>(1024, 768, engine_.resources());
    {
        const SdlAllocations counted;
        target_->render(engine_);
        EXPECT_GT(SdlAllocations::bytes(), rasterBytes) << "the texture";
        // The texture takes 691 × 691 × 4 = 1,909,924 bytes. A quarter more leaves room for a band
        // of rows, while a second whole copy would come to twice the texture.
        EXPECT_LT(SdlAllocations::bytes(), rasterBytes + rasterBytes / 4);
    }
    expectColor(worldPixel({0, 0}), kBlue);
}

TEST_F(RasterStoreTest, ADamagedEntryIsReplacedAndAForeignFileUnderItsNameIsLeftAlone) {
    using Damage = std::function<void(std::string&)>;
    // The first three cases leave the first 8 bytes intact, so the file is still known as the
    // store's own. The last two take those bytes away, by emptying the file or by writing others
    // over them.
    const struct {
        const char* what;
        Damage damage;
        bool ours;  // still begins with the store's header: replaced
    } cases[] = {
        {"a pixel changed", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x5A; }, true},
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 100); }, true},
        {"another size in its header", [](std::string& bytes) { bytes[8] ^= 1; }, true},
        {"empty", [](std::string& bytes) { bytes.clear(); }, false},
        {"a foreign header", [](std::string& bytes) { bytes.replace(0, 8, "GIF89a.."); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins without a folder; the start that follows makes it again with one whole
        // entry.
        std::filesystem::remove_all(cache_.path());
        nextStart();
        const Stored entry = stored();
        const std::string name = entry.path.filename().string();
        std::string bytes = cache_.read(name);
        // Taken before the damage, since the cut short case changes the size and the rewritten
        // file must be back at the full one.
        const std::size_t whole = bytes.size();
        c.damage(bytes);
        cache_.write(name, bytes);

        nextStart();
        expectColor(worldPixel({0, 0}), kBlue);
        if (c.ours) {
            EXPECT_EQ(cache_.read(name).size(), whole) << "rewritten";
            // A new store has nothing waiting in memory, so what it loads must come from the file.
            SDL_Surface* again =
                RasterStore(engine_.resources()).load(picture(), entry.width, entry.height);
            EXPECT_NE(again, nullptr) << "the replacement is whole";
            SDL_FreeSurface(again);
        } else {
            EXPECT_EQ(cache_.read(name), bytes) << "not the game's: never overwritten";
        }
        // Neither kind of file may cause an error line in the log: a bad entry is an ordinary
        // event.
        EXPECT_EQ(errorLinesContaining("raster"), 0);
    }
}

TEST_F(RasterStoreTest, AFifoOrALinkAtAnEntrysNameIsNeitherOpenedNorReplaced) {
    namespace fs = std::filesystem;
    // This start is only there to learn the name under which the picture is stored.
    start();
    const fs::path name = stored().path.filename();
    // The notes lie beside the cache folder, not in it, so the count of files in the folder stays
    // at one.
    const fs::path notes = cache_.path().parent_path() / (name.string() + "-notes.txt");
    std::ofstream(notes) << "the player's notes";
    // Opening a FIFO for reading blocks until someone writes to it, so a start that opened it
    // would hang. Writing through the link would overwrite the notes.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> standInPlace;
        fs::file_type type;
    } cases[] = {
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a link to the player's file",
         [&notes](const fs::path& at) { fs::create_symlink(notes, at); }, fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path entry = cache_.path() / name;
        fs::remove(entry);
        c.standInPlace(entry);

        nextStart();
        expectColor(worldPixel({0, 0}), kBlue);
        // symlink_status looks at the name itself; status would follow the link and report a
        // regular file.
        EXPECT_EQ(fs::symlink_status(entry).type(), c.type);
        EXPECT_EQ(cache_.read("../" + notes.filename().string()), "the player's notes");
    }
    // The cache folder's own cleanup does not reach this file, as it lies outside.
    fs::remove(notes);
}

TEST_F(RasterStoreTest, AFramesRastersAreWrittenWhileTheNextIsDrawnOrWhenTheStoreEnds) {
    const auto filesInFolder = [this] {
        return std::distance(std::filesystem::directory_iterator(cache_.path()),
                             std::filesystem::directory_iterator());
    };
    render();
    EXPECT_EQ(filesInFolder(), 0) << "the first frame waits for no disk";
    render();
    EXPECT_EQ(filesInFolder(), 1);

    // Waiting rasters are found as stored ones are, and a store that ends writes them: their
    // pixels as they were, runs of one colour across the rows' ends too.
    std::filesystem::remove_all(cache_.path());
    const Uint32 a = 0xFFFF0000;
    const Uint32 b = 0x80336699;
    const Uint32 c = 0x00000000;
    // In rows of five, the run of four b covers pixels 3 to 6 and the run of four c pixels 7 to
    // 10, so each crosses a row's end. The colours are opaque, half clear and fully clear, so
    // alpha has to survive as well.
    const std::vector<Uint32> pixels = {a, a, a, b, b, b, b, c, c, c, c, a, a, a, b};
    SDL_Surface* picked = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t y = 0; y < 3; ++y) {
        // Five pixels of four bytes make the 20 bytes of a row. The target steps by the pitch,
        // which SDL may make longer than that.
        std::memcpy(
            static_cast<char*>(picked->pixels) + y * static_cast<std::size_t>(picked->pitch),
            &pixels[y * 5], 20);
    }
    // Frees the surface it is given. A null one gives an empty list, so a failed load shows as a
    // mismatch and not as a crash.
    const auto pixelsOf = [](SDL_Surface* raster) {
        std::vector<Uint32> all;
        for (int y = 0; raster && y < raster->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const char*>(raster->pixels) + y * raster->pitch);
            all.insert(all.end(), row, row + raster->w);
        }
        SDL_FreeSurface(raster);
        return all;
    };
    {
        RasterStore store(engine_.resources());
        store.saveLater(picture(), 5, 3, *picked);
        // One frame's end is not enough to write the raster: it is still waiting when it is loaded
        // below.
        store.endFrame();
        SDL_Surface* waiting = store.load(picture(), 5, 3);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(pixelsOf(waiting), pixels);
        // The folder was removed above and is still missing, so the pixels just compared cannot
        // have come from a file.
        EXPECT_FALSE(std::filesystem::exists(cache_.path()));
    }
    // The source surface is kept until the store has ended and written its files.
    SDL_FreeSurface(picked);
    // The end of the block ended the store, which made the folder again and wrote the one raster.
    EXPECT_EQ(filesInFolder(), 1);
    EXPECT_EQ(pixelsOf(RasterStore(engine_.resources()).load(picture(), 5, 3)), pixels);
}

// A file of the store's own with a header for a picture of width × height, its pixels a hole
// in the file: large entries cost the disk nothing.
void writeEntry(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height,
                std::filesystem::file_time_type used) {
    RasterFileHeader header{
        RasterFileHeader::kMagic, width, height, SDL_PIXELFORMAT_ARGB8888, 0, 0, 0, 0};
    // The stream is a temporary, closed at the end of this statement, so the header is on disk
    // before the file is resized.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(&header), sizeof header);
    // A 4000 × 4000 entry gets 64,000,000 bytes of pixels after its header.
    std::filesystem::resize_file(file, sizeof header + RasterFileHeader::pixelBytes(width, height));
    // This comes last, because writing and resizing both set the file's time to now.
    std::filesystem::last_write_time(file, used);
}

TEST_F(RasterStoreTest, TheTrimRemovesOnlyTheStoresOwnFiles) {
    namespace fs = std::filesystem;
    // A folder whose name holds ".raster", a user's big files and look-alikes beside the
    // store's entries: only the oldest entries and a cut-off save of the store's own go.
    const fs::path folder = cache_.path() / "my.raster.d";
    fs::create_directories(folder);
    // Has to come before the first frame, so that the store works in this folder from the start.
    engine_.resources().setCacheDir(folder.string());
    const auto daysAgo = [](int days) {
        return fs::file_time_type::clock::now() - std::chrono::hours(24 * days);
    };
    for (const char* video : {"holiday.mp4", "party.raster.mp4", "old.raster.mkv"}) {
        // At 30 days the videos are older than everything else here. A trim that went by age and
        // size alone would take them first.
        fs::resize_file(cache_.write("my.raster.d/" + std::string(video), "video"), 100 << 20);
        fs::last_write_time(folder / video, daysAgo(30));
    }
    cache_.write("my.raster.d/notes.txt", "shopping");
    // The name ends as an entry's does, but the content does not begin with the store's header.
    cache_.write("my.raster.d/notes.raster", std::string(1 << 20, 'n'));
    fs::resize_file(cache_.write("my.raster.d/backup.raster.tmp-old", "b"), 50 << 20);
    const std::vector<std::string> entries = {"a-4000x4000.raster", "b-4000x4000.raster",
                                              "c-4000x4000.raster", "d-4000x4000.raster",
                                              "e-4000x4000.raster"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The ages run from 20 days for a down to 16 for e, so the order in which entries should
        // go is the order of their names.
        writeEntry(folder / entries[i], 4000, 4000, daysAgo(20 - static_cast<int>(i)));
    }
    fs::resize_file(cache_.write("my.raster.d/f-4000x4000.raster.tmp-Xy12Ab", "cut off"), 10 << 20);
    fs::last_write_time(folder / "f-4000x4000.raster.tmp-Xy12Ab", daysAgo(25));
    // The link has an entry's ending but leads to a video: following it would count or touch a
    // file that is not the store's.
    fs::create_symlink(folder / "holiday.mp4", folder / "link.raster");
    std::vector<std::string> before;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        before.push_back(file.path().filename().string());
    }

    start();

    std::vector<std::string> after;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        after.push_back(file.path().filename().string());
    }
    // A directory is listed in no fixed order, and set_difference needs both lists sorted.
    std::ranges::sort(before);
    std::ranges::sort(after);
    // Holds names that were there before the start and are not there after it, so the raster this
    // start adds does not show up. Without a, b and the cut-off save, three entries of 64 MB
    // remain, 192 MB in all.
    std::vector<std::string> gone;
    std::ranges::set_difference(before, after, std::back_inserter(gone));
    // 5 entries of 64 MB and a cut-off save of 10 MB: over the limit, down to three quarters of it.
    EXPECT_EQ(gone, (std::vector<std::string>{"a-4000x4000.raster", "b-4000x4000.raster",
                                              "f-4000x4000.raster.tmp-Xy12Ab"}));
    for (const char* video : {"holiday.mp4", "party.raster.mp4", "old.raster.mkv"}) {
        EXPECT_EQ(fs::file_size(folder / video), 100u << 20) << video;
    }
    EXPECT_EQ(cache_.read("my.raster.d/notes.txt"), "shopping");
    EXPECT_EQ(cache_.read("my.raster.d/notes.raster"), std::string(1 << 20, 'n'));
    EXPECT_TRUE(fs::is_symlink(folder / "link.raster"));
    expectColor(worldPixel({0, 0}), kBlue);
}

// The entry's name depends on the picture's content, so the red box gets a file of its own and the
// blue one's stays: two files. Were it found by the picture's name alone, the second start would
// still draw blue.
TEST_F(RasterStoreTest, AChangedPictureIsAnotherEntry) {
    start();
    writeSvg("box", "#ff0000");
    nextStart();
    expectColor(worldPixel({0, 0}), kRed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache_.path()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace tam
