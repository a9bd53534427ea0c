#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/sdl/NameHash.h"
#include "backend/sdl/RasterStore.h"

namespace tam {

class Resources;

// The game's SVG pictures, rasterised for one renderer at the pixel size they are drawn, so
// that art stays sharp at any window size. A size that keeps changing (a pulsing lamp, a
// resize in progress) borrows the nearest raster until it settles, so an animation never
// rasterises every frame. Rasters unused for a while are dropped. Every raster is also kept
// on disk (RasterStore), so the next start finds it there instead of rasterising again.
class ImageCache {
  public:
    ImageCache(SDL_Renderer* renderer, const Resources& resources);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;  // of the raster, which may differ a little from the size asked for
        int height = 0;
        bool placeholder = false;
        // Every pixel fully opaque: drawn unturned at full strength, it needs no blending.
        bool opaque = false;
        // Every pixel at least this far inside the edges is opaque (OpaqueCore); -1: unknown.
        int opaqueInset = -1;
        // The part of the raster the texture holds, from its top left; none: all of it.
        SDL_Rect part{0, 0, 0, 0};
    };
    // The picture to draw image `name` at width × height pixels. A missing, empty or broken
    // image gives the placeholder (a magenta box) and one error line.
    Picture picture(std::string_view name, int width, int height);
    // The same, drawn unturned, of which only `seen` (in its pixels, from its top left) shows:
    // when that is well inside it (a background that covers the window, with some to spare), its
    // texture holds only that part and a little around it. A picture seen elsewhere later (one
    // that moves) is held whole from then on, as is one seen at another size while it has a
    // raster (the window resized).
    Picture picture(std::string_view name, int width, int height, const SDL_Rect& seen);
    // The same, drawn unturned: its texture holds only the part with something to show, and
    // a pixel of clear around it (Picture::part), since the clear margins of a piece are often
    // half of it. A picture also asked for whole (drawn turned) is held whole from then on.
    Picture unturned(std::string_view name, int width, int height);
    // A plain white texture, tinted to draw boxes and dots.
    SDL_Texture* white() const { return white_; }
    // A soft white disc `side` pixels across, tinted to draw particles: drawn at its own size,
    // it is copied, not scaled. The few sizes drawn lately are kept.
    SDL_Texture* dot(int side);
    static constexpr int kMaxDotSide = 256;
    // Ends a drawn frame: drops rasters that have not been used for a few seconds.
    void endFrame();
    // Whether `above`, drawn at full strength at the very place of `below` (drawn at
    // `strength`), leaves no more than kShowThrough levels of `below` showing at any pixel: then
    // `below` need not be drawn. Pictures larger than kMaskedArea are never said to be hidden.
    bool hides(const Picture& above, const Picture& below, Uint8 strength);
    static constexpr int kMaskedArea = 512 * 512;
    static constexpr int kShowThrough = 20;

    // Largest raster side; bigger pictures are drawn scaled up.
    static constexpr int kMaxSide = 4096;
    std::size_t rasterCount() const;
    // The pixels of all those rasters together (of which a texture may hold only a part).
    std::size_t rasterPixels() const;
    // The pixels their textures hold.
    std::size_t heldPixels() const;

  private:
    struct Raster {
        int width;  // asked for
        int height;
        SDL_Texture* texture;
        int rasterWidth;  // as it came out
        int rasterHeight;
        SDL_Rect part;  // what of it the texture holds; none: all
        bool trimmed;   // the part is all that is not clear
        bool opaque;
        int opaqueInset;
        std::int64_t lastUsed;
    };
    struct Entry {
        std::string svg;
        bool broken = false;
        std::vector<Raster> rasters;
        // Sizes asked for without a raster of their own, each since the frame it was first
        // asked for in every frame up to `seen`.
        struct Pending {
            int width;
            int height;
            std::int64_t since;
            std::int64_t seen;
        };
        std::vector<Pending> pending;
        bool moves = false;      // seen at other places: held whole
        bool heldWhole = false;  // asked for whole too (drawn turned, say)
    };
    Entry& entry(std::string_view name);
    Picture whole(std::string_view name, Entry& e, int width, int height);
    Entry load(std::string_view name) const;
    Raster* exact(Entry& e, int width, int height);
    Raster* near(Entry& e, int width, int height, bool trimmedToo);
    bool settling(Entry& e, int width, int height);
    Raster* rasterise(std::string_view name, Entry& e, int width, int height, SDL_Rect part,
                      bool trim = false);
    bool readTrimmed(const Entry& e, Raster& r);
    RasterStore::Read readStored(const Entry& e, Raster& r);
    SDL_Surface* decode(const Entry& e, int width, int height, bool& opaque, bool lookInStore);
    Picture use(Raster& r);
    static bool cropped(const Raster& r);
    Picture placeholder() const { return {placeholder_, 2, 2, true}; }
    SDL_Texture* solidTexture(Uint32 argb) const;
    SDL_Texture* discTexture(int side) const;

    struct Cover {
        const SDL_Texture* above;
        const SDL_Texture* below;
        Uint8 strength;
        bool hides;
    };
    bool worksOut(const Picture& above, const Picture& below, Uint8 strength);
    const std::vector<Uint8>* alphaMask(const Picture& picture);

    SDL_Renderer* renderer_;
    const Resources& resources_;
    Uint32 textureFormat_;  // every raster's, the renderer's own
    Uint32 opaqueFormat_;   // an opaque raster's: the window's own
    // The alpha channel of small rasters that share a place, to tell whether one hides another;
    // kept for the frame that asks.
    std::unordered_map<const SDL_Texture*, std::vector<Uint8>> alpha_;
    std::vector<Cover> covers_;  // worked out once per pair; forgotten when rasters are dropped
    RasterStore store_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    SDL_Texture* placeholder_ = nullptr;
    SDL_Texture* white_ = nullptr;
    struct Dot {
        int side;
        SDL_Texture* texture;
    };
    std::vector<Dot> dots_;  // the newest last
    std::int64_t frame_ = 0;
};

}  // namespace tam
