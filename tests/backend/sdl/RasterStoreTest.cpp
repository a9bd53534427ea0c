/*
 * Checks that rasters kept in a folder on disk are used by a later start, replaced when damaged
 * and kept apart when the picture changes. The fixture draws one blue box and stands in for a new
 * start by dropping the drawing target. The tests then tamper with the stored files and judge by
 * the colour drawn: a planted red raster shows that the cache was read, blue that the stored bytes
 * were turned down.
 */
#include "backend/sdl/RasterStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "backend/sdl/RenderFixture.h"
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

    void nextStart() {
        // render() keeps a target whose size still fits, so without the reset the old one would
        // draw from the rasters it already holds.
        target_.reset();
        render();
    }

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
            // The name is read as 16 characters to skip, a dash and the size:
            // "0123456789abcdef-150x120" would give 150 and 120. Both stay 0 if the name has
            // another form, which the callers' checks would show.
            std::sscanf(entry.path().filename().c_str(), "%*16s-%dx%d", &found.width,
                        &found.height);
            ++count;
        }
        EXPECT_EQ(count, 1) << "files in the cache folder";
        return found;
    }
    std::string picture() const {
        std::ifstream in(assets_ / "images" / "box.svg", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::TempFolder cache_{"tamborel-raster-cache"};
};

TEST_F(RasterStoreTest, ANextStartDrawsTheStoredRasterWithoutRasterisingAgain) {
    render();
    expectColor(worldPixel({0, 0}), kBlue);
    const Stored entry = stored();
    ASSERT_GT(entry.width, 0);
    // Stored red in place of the blue raster: a start that rasterised again would draw blue.
    RasterStore store(engine_.resources());
    SDL_Surface* red =
        SDL_CreateRGBSurfaceWithFormat(0, entry.width, entry.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000);
    // Saved for the same picture bytes and size as the blue raster, so the next start finds it in
    // that one's place.
    ASSERT_TRUE(store.save(picture(), entry.width, entry.height, *red));
    SDL_FreeSurface(red);

    nextStart();
    expectColor(worldPixel({0, 0}), kRed);
}

TEST_F(RasterStoreTest, ADamagedOrForeignEntryIsIgnoredAndReplaced) {
    using Damage = std::function<void(std::string&)>;
    // The cases run one after another on the same folder, so each relies on the one before having
    // ended with a whole entry.
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"a pixel changed", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x5A; }},
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 100); }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"a foreign header", [](std::string& bytes) { bytes.replace(0, 8, "GIF89a.."); }},
        {"another size in its header", [](std::string& bytes) { bytes[8] ^= 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nextStart();
        const Stored entry = stored();
        std::string bytes = cache_.read(entry.path.filename().string());
        // The undamaged size is noted first, as proof later that the file was written again in
        // full.
        const std::size_t whole = bytes.size();
        c.damage(bytes);
        cache_.write(entry.path.filename().string(), bytes);

        nextStart();
        expectColor(worldPixel({0, 0}), kBlue);
        EXPECT_EQ(cache_.read(entry.path.filename().string()).size(), whole) << "rewritten";
        // A null surface here would mean the rewritten entry was turned down as well. Freeing null
        // does nothing in SDL, so the failing case needs no branch.
        SDL_Surface* again =
            RasterStore(engine_.resources()).load(picture(), entry.width, entry.height);
        EXPECT_NE(again, nullptr) << "the replacement is whole";
        SDL_FreeSurface(again);
        // A bad entry counts as a missing one and must not reach the log as an error.
        EXPECT_EQ(errorLinesContaining("raster"), 0);
    }
}

TEST_F(RasterStoreTest, AChangedPictureIsAnotherEntry) {
    render();
    writeSvg("box", "#ff0000");
    nextStart();
    expectColor(worldPixel({0, 0}), kRed);
    // The file name and sprite size are unchanged, only the SVG's content differs. The old entry
    // stays beside the new one, hence two files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache_.path()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace tam
