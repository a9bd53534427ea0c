/*
 * Averages frame times and draws the result as a line of text on a dark panel. addFrame() gathers
 * times and rewrites text_ when its window is full, while draw() turns text_ into textured quads.
 * The glyph textures are built by the first visible draw() and rebuilt when the screen height
 * calls for another letter size. They belong to renderer_, so the overlay has to be destroyed
 * before that renderer.
 */
#include "backend/sdl/FrameTimeOverlay.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "backend/sdl/FontLibrary.h"

namespace tam {
namespace {

constexpr double kWindowSeconds = 0.5;
// Holds the characters that the texts written to text_ can need; a new text with other letters
// needs them added here, or they take no width and stay undrawn.
constexpr const char* kLetters = "0123456789.- msfp";

}  // namespace

FrameTimeOverlay::FrameTimeOverlay(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {
    std::snprintf(text_.data(), text_.size(), "-- ms");
}

FrameTimeOverlay::~FrameTimeOverlay() {
    freeGlyphs();
}

void FrameTimeOverlay::addFrame(double seconds) {
    sum_ += seconds;
    ++count_;
    if (sum_ < kWindowSeconds) {
        return;
    }
    const double mean = sum_ / count_;
    // A mean of 0.02 s gives "20.0 ms 50 fps".
    std::snprintf(text_.data(), text_.size(), "%.1f ms %.0f fps", mean * 1000,
                  mean > 0 ? 1 / mean : 0.0);
    sum_ = 0;
    count_ = 0;
}

void FrameTimeOverlay::makeGlyphs(int size) {
    freeGlyphs();
    // Set before the font is looked up, so a missing font is not asked for again until the size
    // changes.
    glyphSize_ = size;
    TTF_Font* font = fonts_.atSize(size);
    if (!font) {
        return;
    }
    for (const char* c = kLetters; *c; ++c) {
        SDL_Surface* surface =
            TTF_RenderGlyph_Blended(font, static_cast<Uint16>(*c), SDL_Color{255, 255, 255, 255});
        if (!surface) {
            continue;
        }
        Glyph& glyph = glyphs_[static_cast<unsigned char>(*c)];
        glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        glyph.width = surface->w;
        glyph.height = surface->h;
        SDL_FreeSurface(surface);
    }
}

void FrameTimeOverlay::freeGlyphs() {
    for (Glyph& glyph : glyphs_) {
        SDL_DestroyTexture(glyph.texture);
        glyph = {};
    }
}

void FrameTimeOverlay::draw(int screenHeight) {
    if (!visible_) {
        return;
    }
    // A height of 1080 gives letters of size 27 and a panel 40 pixels high; below 520 the minimum
    // of 12 holds.
    const int size = std::max(12, screenHeight / 40);
    if (size != glyphSize_) {
        makeGlyphs(size);
    }
    int width = 0;
    for (const char* c = text_.data(); *c; ++c) {
        // The mask keeps the index inside the 128 glyphs.
        width += glyphs_[static_cast<unsigned char>(*c) & 0x7F].width;
    }
    const SDL_Rect panel{4, 4, width + size, size * 3 / 2};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer_, &panel);
    int x = panel.x + size / 2;
    for (const char* c = text_.data(); *c; ++c) {
        const Glyph& glyph = glyphs_[static_cast<unsigned char>(*c) & 0x7F];
        if (glyph.texture) {
            const SDL_Rect target{x, panel.y + (panel.h - glyph.height) / 2, glyph.width,
                                  glyph.height};
            SDL_RenderCopy(renderer_, glyph.texture, nullptr, &target);
        }
        x += glyph.width;
    }
}

}  // namespace tam
