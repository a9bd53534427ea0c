#pragma once

#include <SDL.h>

#include <array>

namespace tam {

class FontLibrary;

// The F3 overlay: the mean frame time and frame rate of the last half second, in the top-left
// corner. Its letters are rendered once, so showing it allocates nothing frame by frame.
class FrameTimeOverlay {
  public:
    FrameTimeOverlay(SDL_Renderer* renderer, FontLibrary& fonts);
    ~FrameTimeOverlay();
    FrameTimeOverlay(const FrameTimeOverlay&) = delete;
    FrameTimeOverlay& operator=(const FrameTimeOverlay&) = delete;

    bool visible() const { return visible_; }
    void toggle() { visible_ = !visible_; }
    // The time from the start of one frame to the start of the next.
    void addFrame(double seconds);
    void draw(int screenHeight);
    const char* text() const { return text_.data(); }

  private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    void makeGlyphs(int size);
    void freeGlyphs();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    bool visible_ = false;
    double sum_ = 0;
    int count_ = 0;
    std::array<char, 48> text_{};
    std::array<Glyph, 128> glyphs_{};
    int glyphSize_ = 0;
};

}  // namespace tam
