#include "backend/sdl/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "backend/sdl/OpaqueCore.h"
#include "backend/sdl/RasterFormat.h"
#include "backend/sdl/ShownPart.h"
#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/media/Resources.h"

namespace tam {
namespace {

// How long a raster may go unused before it is dropped (a second at 60 frames a second: a
// piece's picture in the tray, once it lies on the board, or a lamp's unlit picture once it
// lights), and how often that is checked. One wanted again is read back from the store in a
// fraction of a millisecond.
constexpr std::int64_t kUnusedFrames = 60;
constexpr std::int64_t kEvictEvery = 10;
// The game's pictures are a few kilobytes; a larger file is not one of them.
constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
// How many frames a new size must hold before it gets its own raster.
constexpr int kSettleFrames = 12;
// A raster this much larger or smaller than the size drawn still looks sharp.
constexpr float kNearBelow = 0.9f;
constexpr float kNearAbove = 1.25f;
// How many sizes of particle disc are kept: one or two per emitter on the screen.
constexpr std::size_t kDotSizes = 8;

// What is kept around the part of a picture that is seen, for its place rounded either way; and
// the share of the whole that such a part must stay within to be worth keeping alone. A
// background made for the window's own shape shows nearly all of itself (95% of level 6's in a
// 1920 × 1080 window), and the rest is still a third of a megabyte there.
constexpr int kPartMargin = 2;
constexpr double kPartAtMost = 0.97;
// The clear pixels kept around what a picture shows: drawn scaled, its edge blends into clear
// as the whole picture's does.
constexpr int kTrimMargin = 1;

// Whether each of `count` packed 4-byte pixels has every bit of `mask` set (no mask: all have).
bool everyPixelHas(Uint32 mask, const void* pixels, std::size_t count) {
    const auto* pixel = static_cast<const Uint32*>(pixels);
    return std::all_of(pixel, pixel + count, [mask](Uint32 p) { return (p & mask) == mask; });
}

// The alpha channel of a 4-byte raster, read straight from its bytes.
std::vector<Uint8> alphaOf(const SDL_Surface& surface) {
    const auto width = static_cast<std::size_t>(surface.w);
    std::vector<Uint8> alpha(width * static_cast<std::size_t>(surface.h));
    const SDL_PixelFormat& format = *surface.format;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        Uint8* out = alpha.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < surface.w; ++x) {
            out[x] = format.Amask ? static_cast<Uint8>((row[x] & format.Amask) >> format.Ashift)
                                  : Uint8{255};
        }
    }
    return alpha;
}

// The renderer's first texture format with an alpha channel: the window's own, to which it
// converts nothing while drawing.
Uint32 textureFormatOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 format = info.texture_formats[i];
            if (SDL_BYTESPERPIXEL(format) == 4 && SDL_ISPIXELFORMAT_ALPHA(format)) {
                return format;
            }
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// The format of the window drawn in, when it has one: an opaque picture in it is copied as
// it is, pixel for pixel, where one with an alpha channel is converted on every draw.
Uint32 opaqueFormatOf(SDL_Renderer* renderer, Uint32 textureFormat) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format =
        window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    SDL_RendererInfo info{};
    if (SDL_BYTESPERPIXEL(format) != 4 || SDL_GetRendererInfo(renderer, &info) != 0) {
        return textureFormat;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == format) {
            return format;
        }
    }
    return textureFormat;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// What of a width × height raster is kept for `part` of it: all of it for no part, or for one
// that holds it all.
SDL_Rect within(const SDL_Rect& part, int width, int height) {
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect kept{};
    if (part.w <= 0 || part.h <= 0 || !SDL_IntersectRect(&part, &whole, &kept)) {
        return whole;
    }
    return kept;
}

// Only a raster that came out at the size asked for is drawn on the pixels it was seen at, and
// so keeps only a part.
SDL_Rect keptOf(const SDL_Rect& part, int askedWidth, int askedHeight, int width, int height) {
    return askedWidth == width && askedHeight == height ? within(part, width, height)
                                                        : SDL_Rect{0, 0, width, height};
}

// How far inside the edges of `part` of the raster every pixel is opaque (OpaqueCore).
int insetOf(const SDL_Surface& raster, const SDL_Rect& part) {
    if (part.w == raster.w && part.h == raster.h) {
        return OpaqueCore::insetOf(raster);
    }
    if (raster.format->BytesPerPixel != 4 || SDL_MUSTLOCK(&raster)) {
        return -1;
    }
    OpaqueCore core(part.w, part.h, raster.format->Amask);
    for (int row = 0; row < part.h; ++row) {
        core.addRows(static_cast<const Uint8*>(raster.pixels) +
                         static_cast<std::ptrdiff_t>(part.y + row) * raster.pitch + part.x * 4,
                     row, 1);
    }
    return core.inset();
}

std::int64_t area(const SDL_Rect& r) {
    return std::int64_t{r.w} * r.h;
}

// For a wanted side of 100, sides of 95 and 120 are close, while 80 and 130 are not. The wanted
// side must not be zero; picture() clamps it to at least 1.
bool closeTo(int have, int want) {
    const float ratio = static_cast<float>(have) / static_cast<float>(want);
    return ratio >= kNearBelow && ratio <= kNearAbove;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, const Resources& resources)
    : renderer_(renderer),
      resources_(resources),
      textureFormat_(textureFormatOf(renderer)),
      opaqueFormat_(opaqueFormatOf(renderer, textureFormat_)),
      store_(resources) {
    placeholder_ = solidTexture(0xFFFF00FF);
    white_ = solidTexture(0xFFFFFFFF);
    dots_.reserve(kDotSizes);
}

ImageCache::~ImageCache() {
    for (auto& [name, e] : entries_) {
        for (Raster& r : e.rasters) {
            SDL_DestroyTexture(r.texture);
        }
    }
    SDL_DestroyTexture(placeholder_);
    SDL_DestroyTexture(white_);
    for (const Dot& d : dots_) {
        SDL_DestroyTexture(d.texture);
    }
}

SDL_Texture* ImageCache::solidTexture(Uint32 argb) const {
    // The side of 2 matches the size that placeholder() reports.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, argb);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

SDL_Texture* ImageCache::dot(int side) {
    side = std::clamp(side, 1, kMaxDotSide);
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        if (dots_[i].side == side) {
            std::rotate(dots_.begin() + static_cast<std::ptrdiff_t>(i),
                        dots_.begin() + static_cast<std::ptrdiff_t>(i) + 1, dots_.end());
            return dots_.back().texture;
        }
    }
    SDL_Texture* texture = discTexture(side);
    if (!texture) {
        return nullptr;
    }
    if (dots_.size() == kDotSizes) {
        SDL_DestroyTexture(dots_.front().texture);
        dots_.erase(dots_.begin());
    }
    dots_.push_back({side, texture});
    return texture;
}

SDL_Texture* ImageCache::discTexture(int side) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float radius = static_cast<float>(side) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // Opaque inside, a one-pixel soft rim, clear outside.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const auto alpha = static_cast<Uint32>(coverage * 255.0f);
            pixels[y * surface->pitch / 4 + x] = (alpha << 24) | 0x00FFFFFF;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

ImageCache::Picture ImageCache::picture(std::string_view name, int width, int height) {
    Entry& e = entry(name);
    e.heldWhole = true;
    return whole(name, e, width, height);
}

ImageCache::Picture ImageCache::whole(std::string_view name, Entry& e, int width, int height) {
    if (e.broken) {
        return placeholder();
    }
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    if (Raster* r = exact(e, width, height)) {
        return use(*r);
    }
    Raster* borrowed = near(e, width, height, false);
    if (borrowed && settling(e, width, height)) {
        return use(*borrowed);
    }
    if (Raster* r = rasterise(name, e, width, height, SDL_Rect{})) {
        return use(*r);
    }
    return placeholder();
}

ImageCache::Picture ImageCache::unturned(std::string_view name, int width, int height) {
    Entry& e = entry(name);
    const bool small = width >= 1 && height >= 1 && std::int64_t{width} * height <= kMaskedArea;
    if (e.broken || e.heldWhole || !small) {
        return whole(name, e, width, height);
    }
    if (Raster* r = exact(e, width, height)) {
        return use(*r);
    }
    for (Raster& r : e.rasters) {
        if (r.trimmed && r.width == width && r.height == height) {
            return use(r);
        }
    }
    Raster* borrowed = near(e, width, height, true);
    if (borrowed && settling(e, width, height)) {
        return use(*borrowed);
    }
    if (Raster* r = rasterise(name, e, width, height, SDL_Rect{}, true)) {
        return use(*r);
    }
    return placeholder();
}

ImageCache::Picture ImageCache::picture(std::string_view name, int width, int height,
                                        const SDL_Rect& seen) {
    Entry& e = entry(name);
    const SDL_Rect around{seen.x - kPartMargin, seen.y - kPartMargin, seen.w + 2 * kPartMargin,
                          seen.h + 2 * kPartMargin};
    const bool sized = width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
    const SDL_Rect part = within(around, width, height);
    if (e.broken || e.moves || !sized ||
        static_cast<double>(area(part)) >
            kPartAtMost * static_cast<double>(area({0, 0, width, height}))) {
        return whole(name, e, width, height);
    }
    for (Raster& r : e.rasters) {
        if (cropped(r) && !r.trimmed && r.width == width && r.height == height) {
            if (contains(r.part, seen)) {
                return use(r);
            }
            e.moves = true;
            return whole(name, e, width, height);
        }
    }
    if (!e.rasters.empty()) {
        return whole(name, e, width, height);  // another size is in use: the window was resized
    }
    if (Raster* r = rasterise(name, e, width, height, part)) {
        return use(*r);
    }
    return placeholder();
}

bool ImageCache::cropped(const Raster& r) {
    return r.part.x != 0 || r.part.y != 0 || r.part.w != r.rasterWidth ||
           r.part.h != r.rasterHeight;
}

// Broken entries are stored too, so a bad file is read and reported once and later requests get
// the placeholder straight away. The returned reference stays valid when other names are added, as
// an unordered_map does not move its elements.
ImageCache::Entry& ImageCache::entry(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) {
        return it->second;
    }
    return entries_.emplace(std::string(name), load(name)).first->second;
}

ImageCache::Entry ImageCache::load(std::string_view name) const {
    Entry e;
    const std::string file = resources_.imageFile(name);
    // Marked broken in advance, so that each early return below leaves a broken entry; the flag is
    // cleared after the last check.
    e.broken = true;
    if (file.empty()) {
        return e;  // an unsafe name, already reported
    }
    std::string problem;
    std::optional<std::string> bytes = FileReader::read(file, problem, kMaxFileBytes);
    if (!bytes) {
        Log::error("image \"" + std::string(name) + "\" cannot be read (" + file + ": " + problem +
                   "), drawing a placeholder");
        return e;
    }
    e.svg = std::move(*bytes);
    if (e.svg.empty()) {
        Log::error("image \"" + std::string(name) + "\" is empty (" + file +
                   "), drawing a placeholder");
        return e;
    }
    // SDL_image is only handed what can be an SVG picture: it loses memory on other input, such
    // as a file cut off before its end. (A failed decoding is remembered: it happens once.)
    const std::size_t end = e.svg.find_last_not_of(" \t\r\n");
    // Blank space after the closing tag is allowed: the text is cut after its last other character
    // before its ending is compared.
    if (e.svg.find("<svg") == std::string::npos || end == std::string::npos ||
        !std::string_view(e.svg).substr(0, end + 1).ends_with("</svg>")) {
        Log::error("image \"" + std::string(name) + "\" is not an SVG picture (" + file +
                   "), drawing a placeholder");
        return e;
    }
    e.broken = false;
    return e;
}

ImageCache::Raster* ImageCache::exact(Entry& e, int width, int height) {
    for (Raster& r : e.rasters) {
        if (r.width == width && r.height == height && !cropped(r)) {
            return &r;
        }
    }
    return nullptr;
}

// A raster trimmed to what it shows can be borrowed only by a picture drawn unturned.
ImageCache::Raster* ImageCache::near(Entry& e, int width, int height, bool trimmedToo) {
    Raster* best = nullptr;
    for (Raster& r : e.rasters) {
        if ((!cropped(r) || (trimmedToo && r.trimmed)) && closeTo(r.width, width) &&
            closeTo(r.height, height) && (!best || r.width > best->width)) {
            best = &r;
        }
    }
    return best;
}

// Whether a size is still changing: one asked for in every frame for kSettleFrames frames has
// settled. Each size counts on its own, so that two sprites of one picture at two new sizes
// both settle (counted together, each would restart the other's count for ever).
bool ImageCache::settling(Entry& e, int width, int height) {
    std::erase_if(e.pending, [this](const Entry::Pending& p) { return p.seen < frame_ - 1; });
    const auto same = std::find_if(e.pending.begin(), e.pending.end(), [&](const auto& p) {
        return p.width == width && p.height == height;
    });
    if (same == e.pending.end()) {
        e.pending.push_back({width, height, frame_, frame_});
        return true;
    }
    same->seen = frame_;
    return frame_ - same->since < kSettleFrames;
}

// The stored raster when there is one (and `lookInStore`), else the picture rasterised now (and
// kept for the store to write while the next frame is drawn), in the textures' format and made
// opaque where it nearly is (then in the window's own format): as its texture will hold it.
// Freed with RasterFormat::release.
SDL_Surface* ImageCache::decode(const Entry& e, int width, int height, bool& opaque,
                                bool lookInStore) {
    SDL_Surface* stored = lookInStore ? store_.load(e.svg, width, height) : nullptr;
    SDL_Surface* surface = stored;
    if (!stored) {
        SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
        surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
        if (rw) {
            SDL_RWclose(rw);
        }
    }
    opaque = surface && RasterFormat::nearlyOpaque(*surface);
    surface = RasterFormat::converted(surface, opaque ? opaqueFormat_ : textureFormat_, opaque);
    if (surface && !stored) {
        store_.saveLater(e.svg, width, height, *surface);
    }
    return surface;
}

// The stored raster read straight into its texture (the part of it that `r` asks for), a band
// of rows at a time: a texture made from the whole raster read first would hold its pixels
// twice over for a moment, and a level's large pictures at once. Only a raster stored as its
// texture will hold it is taken (the store keeps them so); any other is declined, to be read
// and converted whole.
RasterStore::Read ImageCache::readStored(const Entry& e, Raster& r) {
    const SDL_Rect wanted = r.part;
    Uint32 alphaBits = 0;
    OpaqueCore core(0, 0, 0);
    const RasterStore::Destination into{
        [&](int w, int h, Uint32 format) {
            if (format != textureFormat_ && format != opaqueFormat_) {
                return false;
            }
            int bits = 0;
            Uint32 red = 0;
            Uint32 green = 0;
            Uint32 blue = 0;
            SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alphaBits);
            r.rasterWidth = w;
            r.rasterHeight = h;
            r.part = keptOf(wanted, r.width, r.height, w, h);
            r.texture =
                SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, r.part.w, r.part.h);
            r.opaque = true;
            core = OpaqueCore(r.part.w, r.part.h, alphaBits);
            return r.texture != nullptr;
        },
        [&](int firstRow, int rowCount, const void* pixels) {
            const int from = std::max(firstRow, r.part.y);
            const int to = std::min(firstRow + rowCount, r.part.y + r.part.h);
            if (from >= to) {
                return;
            }
            const auto rowBytes = static_cast<std::size_t>(r.rasterWidth) * 4;
            const auto* first = static_cast<const Uint8*>(pixels) +
                                static_cast<std::size_t>(from - firstRow) * rowBytes +
                                static_cast<std::size_t>(r.part.x) * 4;
            const SDL_Rect band{0, from - r.part.y, r.part.w, to - from};
            SDL_UpdateTexture(r.texture, &band, first, static_cast<int>(rowBytes));
            for (int row = 0; row < to - from; ++row) {
                const Uint8* pixel = first + static_cast<std::size_t>(row) * rowBytes;
                r.opaque =
                    r.opaque && everyPixelHas(alphaBits, pixel, static_cast<std::size_t>(r.part.w));
                core.addRows(pixel, from - r.part.y + row, 1);
            }
        }};
    const RasterStore::Read read = store_.load(e.svg, r.width, r.height, into);
    r.opaqueInset = core.inset();
    // An opaque raster in the textures' format would be blended on every draw: it is converted.
    const bool convert = read == RasterStore::Read::Whole && r.opaque && alphaBits != 0 &&
                         opaqueFormat_ != textureFormat_;
    if (r.texture && (read != RasterStore::Read::Whole || convert)) {
        SDL_DestroyTexture(r.texture);
        r.texture = nullptr;
        r.part = wanted;
    }
    return convert ? RasterStore::Read::Declined : read;
}

// The raster whole (from the store, or rasterised now), of which the texture takes the part
// that is not clear; false if there is none.
bool ImageCache::readTrimmed(const Entry& e, Raster& r) {
    SDL_Surface* surface = decode(e, r.width, r.height, r.opaque, true);
    if (!surface) {
        return false;
    }
    r.rasterWidth = surface->w;
    r.rasterHeight = surface->h;
    r.part =
        keptOf(ShownPart::of(*surface, kTrimMargin), r.width, r.height, surface->w, surface->h);
    r.trimmed = cropped(r);
    r.texture = ShownPart::textureOf(renderer_, *surface, r.part);
    r.opaqueInset = insetOf(*surface, r.part);
    RasterFormat::release(surface);
    return r.texture != nullptr;
}

ImageCache::Raster* ImageCache::rasterise(std::string_view name, Entry& e, int width, int height,
                                          SDL_Rect part, bool trim) {
    Raster r{width, height, nullptr, 0, 0, part, false, false, -1, frame_};
    const RasterStore::Read read =
        trim && readTrimmed(e, r) ? RasterStore::Read::Whole : readStored(e, r);
    if (read != RasterStore::Read::Whole) {
        SDL_Surface* surface =
            decode(e, width, height, r.opaque, read == RasterStore::Read::Declined);
        if (surface) {
            r.rasterWidth = surface->w;
            r.rasterHeight = surface->h;
            r.part = keptOf(part, width, height, surface->w, surface->h);
            r.texture = ShownPart::textureOf(renderer_, *surface, r.part);
            r.opaqueInset = insetOf(*surface, r.part);
        }
        RasterFormat::release(surface);
    }
    if (!r.texture) {
        Log::error("image \"" + std::string(name) + "\" cannot be read (" + SDL_GetError() +
                   "), drawing a placeholder");
        e.broken = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    std::erase_if(e.pending,
                  [&](const Entry::Pending& p) { return p.width == width && p.height == height; });
    e.rasters.push_back(r);
    return &e.rasters.back();
}

ImageCache::Picture ImageCache::use(Raster& r) {
    r.lastUsed = frame_;
    return {r.texture,
            r.rasterWidth,
            r.rasterHeight,
            false,
            r.opaque,
            r.opaqueInset,
            cropped(r) ? r.part : SDL_Rect{0, 0, 0, 0}};
}

void ImageCache::endFrame() {
    store_.endFrame();
    ++frame_;
    // What hides what is kept; the masks it was worked out from are needed again only for a
    // new pair, which is rare once a scene has begun.
    if (!alpha_.empty()) {
        alpha_.clear();
    }
    if (frame_ % kEvictEvery != 0) {
        return;
    }
    for (auto& [name, e] : entries_) {
        std::erase_if(e.rasters, [this](const Raster& r) {
            const bool stale = frame_ - r.lastUsed > kUnusedFrames;
            if (stale) {
                std::erase_if(covers_, [&r](const Cover& c) {
                    return c.above == r.texture || c.below == r.texture;
                });
                SDL_DestroyTexture(r.texture);
            }
            return stale;
        });
    }
}

// Worked out only for pictures that share a place with another, from their raster read or
// rasterised again: most pictures never need it, and a start need not wait for it.
const std::vector<Uint8>* ImageCache::alphaMask(const Picture& picture) {
    if (const auto it = alpha_.find(picture.texture); it != alpha_.end()) {
        return &it->second;
    }
    if (picture.placeholder || picture.width * picture.height > kMaskedArea) {
        return nullptr;
    }
    for (auto& [name, e] : entries_) {
        for (const Raster& r : e.rasters) {
            if (r.texture == picture.texture) {
                bool opaque = false;
                SDL_Surface* surface = decode(e, r.width, r.height, opaque, true);
                if (!surface || surface->w != r.rasterWidth || surface->h != r.rasterHeight) {
                    RasterFormat::release(surface);
                    return nullptr;
                }
                const auto& mask = alpha_[picture.texture] = alphaOf(*surface);
                RasterFormat::release(surface);
                return &mask;
            }
        }
    }
    return nullptr;
}

bool ImageCache::hides(const Picture& above, const Picture& below, Uint8 strength) {
    // The strength is part of the key, since a faint picture may count as hidden where the same
    // one at full strength does not.
    for (const Cover& c : covers_) {
        if (c.above == above.texture && c.below == below.texture && c.strength == strength) {
            return c.hides;
        }
    }
    const bool result = worksOut(above, below, strength);
    covers_.push_back({above.texture, below.texture, strength, result});
    return result;
}

// What of `below` shows through `above` at a pixel is its own strength there times what
// `above` lets through; at most kShowThrough levels of 255 everywhere.
bool ImageCache::worksOut(const Picture& above, const Picture& below, Uint8 strength) {
    if (above.width != below.width || above.height != below.height) {
        return false;
    }
    const std::vector<Uint8>* a = alphaMask(above);
    const std::vector<Uint8>* b = a ? alphaMask(below) : nullptr;
    if (!b) {
        return false;
    }
    const int limit = kShowThrough * 255 * 255;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if (int{strength} * (*b)[i] * (255 - (*a)[i]) > limit) {
            return false;
        }
    }
    return true;
}

std::size_t ImageCache::rasterCount() const {
    std::size_t count = 0;
    for (const auto& [name, e] : entries_) {
        count += e.rasters.size();
    }
    return count;
}

std::size_t ImageCache::rasterPixels() const {
    std::size_t pixels = 0;
    for (const auto& [name, e] : entries_) {
        for (const Raster& r : e.rasters) {
            pixels +=
                static_cast<std::size_t>(r.rasterWidth) * static_cast<std::size_t>(r.rasterHeight);
        }
    }
    return pixels;
}

std::size_t ImageCache::heldPixels() const {
    std::size_t pixels = 0;
    for (const auto& [name, e] : entries_) {
        for (const Raster& r : e.rasters) {
            pixels += static_cast<std::size_t>(r.part.w) * static_cast<std::size_t>(r.part.h);
        }
    }
    return pixels;
}

}  // namespace tam
