/*
 * Checks the pixel format conversion against SDL's own, byte for byte, and the test for nearly
 * opaque pictures against hand-placed pixels. The first test converts one generated pattern
 * between every pair of eight 32-bit formats, with and without making it opaque, and takes its
 * expected bytes from SDL_ConvertSurfaceFormat. The second changes the alpha of a single pixel in
 * an opaque surface, so that its place and value alone decide the answer.
 */
#include "backend/sdl/RasterFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tam {
namespace {

// The first four formats carry alpha and the last four leave that byte unused. Used as both source
// and target, they give 64 pairs, each tried twice.
const Uint32 kFormats[] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888,
                           SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888,
                           SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_BGR888,
                           SDL_PIXELFORMAT_RGBX8888, SDL_PIXELFORMAT_BGRX8888};

// 13 pixels a row: one run of the converter's and a rest; every byte value turns up somewhere.
SDL_Surface* pattern(Uint32 format) {
    // A row is 13 × 4 = 52 bytes, a multiple of four, so SDL adds no padding and the loop may
    // treat all 39 pixels as one array.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 13, 3, 32, format);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int i = 0; i < surface->w * surface->h; ++i) {
        pixels[i] =
            0x9E3779B9u * static_cast<Uint32>(i + 1) ^ (0x01010101u * static_cast<Uint32>(i));
    }
    return surface;
}

// Reads w × h pixels in one go, which holds only while the rows have no padding between them, as
// with the 13-pixel patterns here.
std::vector<Uint32> pixelsOf(const SDL_Surface& surface) {
    const auto* pixels = static_cast<const Uint32*>(surface.pixels);
    return {pixels, pixels + surface.w * surface.h};
}

// The bytes SDL's own conversion gives, of the picture made opaque first when asked.
std::vector<Uint32> bySdl(Uint32 from, Uint32 to, bool opaque) {
    SDL_Surface* source = pattern(from);
    if (opaque && source->format->Amask != 0) {
        auto* pixels = static_cast<Uint32*>(source->pixels);
        for (int i = 0; i < source->w * source->h; ++i) {
            // Setting the mask's bits raises alpha to 255 and leaves the colours as they are.
            pixels[i] |= source->format->Amask;
        }
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, to, 0);
    std::vector<Uint32> pixels = pixelsOf(*converted);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(source);
    return pixels;
}

TEST(RasterFormatTest, EveryPairOfFormatsGivesSdlsOwnBytes) {
    for (const Uint32 from : kFormats) {
        for (const Uint32 to : kFormats) {
            for (const bool opaque : {false, true}) {
                SCOPED_TRACE(std::string(SDL_GetPixelFormatName(from)) + " to " +
                             SDL_GetPixelFormatName(to) + (opaque ? ", made opaque" : ""));
                // Each call gets a new pattern, to which the test keeps no pointer. The result
                // goes back through RasterFormat::release, not SDL_FreeSurface.
                SDL_Surface* converted = RasterFormat::converted(pattern(from), to, opaque);
                ASSERT_NE(converted, nullptr);
                EXPECT_EQ(converted->format->format, to);
                EXPECT_EQ(pixelsOf(*converted), bySdl(from, to, opaque));
                RasterFormat::release(converted);
            }
        }
    }
}

TEST(RasterFormatTest, OnlyTheLastRowAndColumnMayFallShortOfOpaque) {
    // The surface is 13 × 4, so x = 12 is the last column and y = 3 the last row. Elsewhere an
    // alpha of kNearlyOpaque still passes and one less fails; on those two edges even 0 passes,
    // except in the cases marked false below.
    const struct {
        const char* what;
        int x;
        int y;
        Uint8 alpha;
        bool opaque;
    } cases[] = {
        {"every pixel opaque", 0, 0, 255, true},
        {"nearly opaque inside", 4, 1, RasterFormat::kNearlyOpaque, true},
        {"short of it inside, in a run", 3, 0, RasterFormat::kNearlyOpaque - 1, false},
        {"short of it inside, past the runs", 10, 2, RasterFormat::kNearlyOpaque - 1, false},
        {"half covered in the last column", 12, 1, 100, true},
        {"half covered in the last row", 5, 3, 1, true},
        {"clear in the last column", 12, 0, 0, false},
        {"clear in the last row", 2, 3, 0, false},
        {"the last corner clear", 12, 3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 13, 4, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(surface, nullptr, 0xFF336699);
        // In ABGR8888 alpha is the top byte, so this keeps the fill's colour and changes only the
        // alpha of the pixel in question.
        static_cast<Uint32*>(surface->pixels)[c.y * 13 + c.x] = (Uint32{c.alpha} << 24) | 0x336699;
        EXPECT_EQ(RasterFormat::nearlyOpaque(*surface), c.opaque);
        SDL_FreeSurface(surface);
    }
    // With no alpha channel there is nothing that could fall short, whatever the pixels hold.
    SDL_Surface* noAlpha = SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 32, SDL_PIXELFORMAT_RGB888);
    EXPECT_TRUE(RasterFormat::nearlyOpaque(*noAlpha));
    SDL_FreeSurface(noAlpha);
}

}  // namespace
}  // namespace tam
