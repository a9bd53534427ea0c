#include "backend/sdl/ImageCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "backend/sdl/RenderFixture.h"
#include "backend/sdl/SdlAllocations.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};

// A background of 1536 × 1536 pixels over a window of 1024 × 768, blue on its left half and red
// on its right: centred, it reaches 256 pixels past each side and 384 past the top and bottom,
// and its halves meet in the middle of the window.
class CoveringPictureTest : public RenderFixture {
  protected:
    CoveringPictureTest() {
        engine_.resources().setCacheDir(cache_.path().string());
        writeSvg("sky", "#0000ff", "#ff0000");
        background_ = &addSprite("sky", "sky", {0, 0, 0}, {20, 20});
    }

    void nextStart() {
        target_.reset();
        target_ = std::make_unique<OffscreenTarget>(1024, 768, engine_.resources());
    }

    // The window's edges are the picture's, and its halves meet at `middle` (within a pixel,
    // for a picture drawn scaled).
    void expectDrawnWhole(int middle) {
        for (const int y : {0, 300, 767}) {
            SCOPED_TRACE(y);
            expectColor(target_->pixel(0, y), kBlue);
            expectColor(target_->pixel(middle - 2, y), kBlue);
            expectColor(target_->pixel(middle + 1, y), kRed);
            expectColor(target_->pixel(1023, y), kRed);
        }
    }

    static constexpr std::size_t kWindowBytes = std::size_t{1024} * 768 * 4;
    testing::TempFolder cache_{"tamborel-covering-cache"};
    Sprite* background_ = nullptr;
};

// Rasterised, and read again at the next start, only what the window shows of it is held.
TEST_F(CoveringPictureTest, HoldsOnlyWhatTheWindowShowsOfIt) {
    for (const char* start : {"rasterised", "read from the store"}) {
        SCOPED_TRACE(start);
        nextStart();
        const SdlAllocations counted;
        target_->render(engine_);
        if (std::string_view(start) == "read from the store") {
            EXPECT_LT(SdlAllocations::bytes(), kWindowBytes + kWindowBytes / 2);
        }
        expectDrawnWhole(512);
        expectColor(target_->pixel(511, 300), kBlue);
        expectColor(target_->pixel(512, 300), kRed);
    }
}

// Moved or drawn at another size, the picture still fills the window.
TEST_F(CoveringPictureTest, MovedOrResizedItIsDrawnWhole) {
    render();
    background_->node().localPosition = {0.5f, 0, 0};  // 38.4 pixels to the right
    for (int frame = 0; frame < 3; ++frame) {
        render();
        expectDrawnWhole(550);
    }
    background_->size = {22, 22};  // 1689.6 pixels: a new size, borrowed while it settles
    for (int frame = 0; frame < 20; ++frame) {
        render();
        expectDrawnWhole(550);
    }
}

}  // namespace
}  // namespace tam
