#include "backend/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/sdl/SdlLibraries.h"
#include "engine/media/Resources.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// Every size is drawn with the one font opened, set to that size: what it measures at each size,
// in any order, is what the font opened at that size measures.
TEST(FontLibraryTest, OneOpenedFontGivesEachSizeTheMeasuresOfThatSize) {
    const SdlLibraries libraries{0};
    const testing::TempFolder assets;  // no fonts of its own: the system's
    const Resources resources(assets.path().string());
    FontLibrary fonts(resources);
    const std::vector<std::string> files = FontLibrary::candidates(assets.path().string());
    ASSERT_FALSE(files.empty());
    TTF_Font* first = fonts.atSize(24);
    ASSERT_NE(first, nullptr);
    for (const int size : {60, 24, 9, 60}) {
        SCOPED_TRACE(size);
        TTF_Font* font = fonts.atSize(size);
        EXPECT_EQ(font, first) << "the same font";
        TTF_Font* opened = TTF_OpenFont(files.front().c_str(), size);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(TTF_FontHeight(font), TTF_FontHeight(opened));
        int width = 0;
        int openedWidth = 0;
        TTF_SizeUTF8(font, "Level 6", &width, nullptr);
        TTF_SizeUTF8(opened, "Level 6", &openedWidth, nullptr);
        EXPECT_EQ(width, openedWidth);
        TTF_CloseFont(opened);
    }
}

}  // namespace
}  // namespace tam
