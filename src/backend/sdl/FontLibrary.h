#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace tam {

class Resources;

// The game's font at every size it is drawn: the first TrueType file in assets/fonts, else a
// free font of the system. It is opened once and set to each size as it is asked for: every
// opened font holds its own copy of the font's tables and shaping data, a few hundred kilobytes
// a size, while a text is rendered only when it first shows. A missing, empty or broken file is one
// error line and the next candidate is tried; with none left, texts are not drawn and play goes on.
// The font is looked for when first needed, so that a window opened before the game found its
// assets still uses the game's own font, as screenshots do.
class FontLibrary {
  public:
    explicit FontLibrary(const Resources& resources) : resources_(resources) {}
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available();
    // The font at `pixels` per em (points at 72 dpi), until the next call; none without a usable
    // font.
    TTF_Font* atSize(int pixels);
    // A line's height for each pixel of font size, to size a text by its line height.
    float lineHeightPerPixel();

    // Where the font is looked for, in order.
    static std::vector<std::string> candidates(const std::string& assetsDir);

  private:
    void load();
    bool tryFile(const std::string& file);

    const Resources& resources_;
    bool looked_ = false;
    std::string file_;  // the font in use; empty: none
    float lineHeightPerPoint_ = 1;
    TTF_Font* font_ = nullptr;
    int points_ = 0;  // the size it is set to
};

}  // namespace tam
