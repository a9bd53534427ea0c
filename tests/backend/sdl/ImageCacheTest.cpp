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

// A background made for the window's shape reaches only a little past it (here 1075 × 799
// pixels over 1024 × 768): what lies off the window is still not held.
TEST_F(CoveringPictureTest, HoldsOnlyWhatTheWindowShowsOfOneBarelyLarger) {
    writeFile("images/wide_sky.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1075\" height=\"799\">"
              "<rect width=\"538\" height=\"799\" fill=\"#0000ff\"/>"
              "<rect x=\"538\" width=\"537\" height=\"799\" fill=\"#ff0000\"/></svg>");
    background_->image = "wide_sky";
    background_->size = {14, 10.4f};
    constexpr std::size_t kWholeBytes = std::size_t{1075} * 799 * 4;
    constexpr std::size_t kPartBytes = std::size_t{1028} * 772 * 4;
    nextStart();
    target_->render(engine_);
    nextStart();
    const SdlAllocations counted;
    target_->render(engine_);
    EXPECT_LT(SdlAllocations::bytes(), (kPartBytes + kWholeBytes) / 2);
    expectDrawnWhole(512);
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

const Color kBlack{0, 0, 0, 1};

// A piece whose picture is mostly clear: a red square on the left half of its middle third,
// in a 4 × 4 unit sprite (307 pixels across) that lies wholly on the screen.
class ClearMarginTest : public RenderFixture {
  protected:
    ClearMarginTest() {
        engine_.resources().setCacheDir(cache_.path().string());
        writeFile("images/mark.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"90\">"
                  "<rect x=\"30\" y=\"30\" width=\"15\" height=\"30\" fill=\"#ff0000\"/></svg>");
        piece_ = &addSprite("piece", "mark", {0, 0, 0}, {4, 4});
    }

    // The square covers x from -2/3 to 0 and y from -2/3 to 2/3 of the sprite's units, turned
    // with it.
    void expectSquare(bool turned) {
        const auto at = [turned](float x, float y) { return turned ? Vec2{-y, x} : Vec2{x, y}; };
        expectColor(worldPixel(at(-0.33f, 0)), kRed);
        expectColor(worldPixel(at(-0.6f, 0.6f)), kRed);
        expectColor(worldPixel(at(0.2f, 0)), kBlack);
        expectColor(worldPixel(at(-0.9f, 0)), kBlack);
        expectColor(worldPixel(at(-0.33f, 0.9f)), kBlack);
        expectColor(worldPixel(at(-1.8f, -1.8f)), kBlack);
    }

    testing::TempFolder cache_{"tamborel-clear-margin-cache"};
    Sprite* piece_ = nullptr;
};

// Drawn unturned, the piece's texture holds only what is not clear (a 47 × 93 pixel part of
// 307 × 307), rasterised or read from the store; turned, it is drawn whole, at its place.
TEST_F(ClearMarginTest, UnturnedHoldsOnlyWhatItShowsAndTurnedIsWhole) {
    constexpr std::size_t kWhole = std::size_t{307} * 307;
    for (const char* start : {"rasterised", "read from the store"}) {
        SCOPED_TRACE(start);
        target_.reset();
        EXPECT_LT(render().scene().images().heldPixels(), kWhole / 16);
        expectSquare(false);
    }
    piece_->node().localRotation = {0, 0, 90};
    render();
    expectSquare(true);
    EXPECT_GE(target_->scene().images().heldPixels(), kWhole);
    piece_->node().localRotation = {0, 0, 0};
    render();
    expectSquare(false);
}

// A picture no longer drawn gives its texture back within a little more than a second.
TEST_F(ClearMarginTest, APictureNoLongerDrawnIsDroppedWithinASecond) {
    ImageCache& images = render().scene().images();
    ASSERT_EQ(images.rasterCount(), 1u);
    piece_->setEnabled(false);
    for (int frame = 0; frame < 75; ++frame) {
        render();
    }
    EXPECT_EQ(images.rasterCount(), 0u);
    piece_->setEnabled(true);
    render();
    expectSquare(false);
}

}  // namespace
}  // namespace tam
