#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tam {

class FontLibrary;

enum class TextAlign { Left, Center, Right };

// Rendered texts for one renderer, in the colour they are drawn in: a tinted copy would send
// every draw down the renderer's slow path. A text is rendered once per size, layout and colour
// and dropped after a few seconds unused, so a changing label does not pile up textures.
class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Label {
        SDL_Texture* texture = nullptr;  // none: nothing to draw
        int width = 0;
        int height = 0;
        // The part of the rendered text the texture holds, from its top left: a text rendered to
        // wrap is as wide as its box, most of it clear. None: all of it.
        SDL_Rect part{0, 0, 0, 0};
    };
    // `text` in a font of `size` pixels per em, wrapped at `wrapWidth` pixels (0: only at
    // line breaks), lines aligned as asked, in `color` (its alpha is left to the drawing).
    Label label(std::string_view text, int size, int wrapWidth, TextAlign align, SDL_Color color);
    void endFrame();
    std::size_t labelCount() const { return entries_.size(); }

    // "left", "center" or "right" as scene files write it; anything else centres.
    static TextAlign alignment(std::string_view name);

    // Texts smaller than this many pixels are not drawn.
    static constexpr int kMinSize = 3;

  private:
    struct Entry {
        std::string text;
        int size;
        int wrapWidth;
        TextAlign align;
        Uint32 color;
        Label label;
        std::int64_t lastUsed;
    };
    static Uint32 packed(SDL_Color color);
    static std::uint64_t keyOf(std::string_view text, int size, int wrapWidth, TextAlign align,
                               Uint32 color);
    Label render(std::string_view text, int size, int wrapWidth, TextAlign align, SDL_Color color);
    SDL_Texture* textureOf(SDL_Surface& surface, SDL_Rect& part) const;

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::string scratch_;  // the text with a terminating zero, for SDL_ttf
    std::int64_t frame_ = 0;
    bool reportedFailure_ = false;
};

}  // namespace tam
