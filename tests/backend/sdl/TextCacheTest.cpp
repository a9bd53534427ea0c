#include "backend/sdl/TextCache.h"

#include <gtest/gtest.h>

#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/media/Resources.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// A short text rendered to wrap in a wide box comes out as wide as the box, nearly all of it
// clear: its texture holds only the letters, and says where they lie in the rendered text.
TEST(TextCacheTest, ATextInAWideBoxHoldsOnlyItsLetters) {
    const SdlLibraries libraries{0};
    const testing::TempFolder assets;  // no fonts of its own: the system's
    const Resources resources(assets.path().string());
    FontLibrary fonts(resources);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    {
        TextCache texts(renderer, fonts);
        const TextCache::Label label =
            texts.label("Hi", 40, 800, TextAlign::Center, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(label.texture, nullptr);
        int width = 0;
        int height = 0;
        SDL_QueryTexture(label.texture, nullptr, nullptr, &width, &height);
        ASSERT_GT(label.part.w, 0) << "a part of " << label.width << " x " << label.height;
        EXPECT_EQ(width, label.part.w);
        EXPECT_EQ(height, label.part.h);
        EXPECT_LT(width * 4, label.width);
        EXPECT_GE(label.part.x, 0);
        EXPECT_LE(label.part.x + label.part.w, label.width);
        EXPECT_LE(label.part.y + label.part.h, label.height);
        // Centred in the box: the letters lie about the middle of the rendered text.
        EXPECT_NEAR(label.part.x + label.part.w / 2, label.width / 2, label.part.w / 2);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

}  // namespace
}  // namespace tam
