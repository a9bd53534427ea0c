/*
 * Keeps rendered texts as textures, so that a text drawn again with the same size, wrapping,
 * alignment and colour is not rendered anew. label looks for an entry by hash and calls render
 * when there is none; render draws the text with SDL_ttf and uploads only its visible part.
 * endFrame must be called once a frame, as it advances the count by which unused entries age and
 * are dropped. The cache owns the textures: a caller must not destroy them, nor keep a label
 * across later calls that may evict it.
 */
#include "backend/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <functional>

#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/ShownPart.h"
#include "engine/core/Log.h"

namespace tam {
namespace {

constexpr std::int64_t kUnusedFrames = 300;
constexpr std::int64_t kEvictEvery = 60;
constexpr int kMaxSize = 400;

int ttfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {
    entries_.reserve(256);
}

// The renderer must still exist here, as destroying it would already have freed its textures.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_) {
        SDL_DestroyTexture(e.label.texture);
    }
}

TextAlign TextCache::alignment(std::string_view name) {
    if (name == "left") {
        return TextAlign::Left;
    }
    if (name == "right") {
        return TextAlign::Right;
    }
    return TextAlign::Center;
}

// Alpha is left out, and render draws fully opaque, so texts that differ only in alpha share one
// entry.
Uint32 TextCache::packed(SDL_Color color) {
    return (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
}

std::uint64_t TextCache::keyOf(std::string_view text, int size, int wrapWidth, TextAlign align,
                               Uint32 color) {
    std::uint64_t key = std::hash<std::string_view>{}(text);
    for (std::uint64_t part :
         {static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(wrapWidth),
          static_cast<std::uint64_t>(align), static_cast<std::uint64_t>(color)}) {
        // Mixing in the shifted key makes the order of the parts count, so that size 20 with wrap
        // width 30 does not simply cancel out against size 30 with width 20.
        key ^= part + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2);
    }
    return key;
}

TextCache::Label TextCache::label(std::string_view text, int size, int wrapWidth, TextAlign align,
                                  SDL_Color color) {
    if (text.empty() || size < kMinSize || !fonts_.available()) {
        return {};
    }
    // Both values are limited before the key is made, so sizes 400 and 500 find the same entry
    // instead of rendering twice.
    size = std::min(size, kMaxSize);
    wrapWidth = std::max(0, wrapWidth);
    const Uint32 rgb = packed(color);
    const std::uint64_t key = keyOf(text, size, wrapWidth, align, rgb);
    auto it = entries_.find(key);
    // Different texts can hash to the same key, so everything the key was made from is compared
    // before the entry is used.
    if (it != entries_.end() && it->second.text == text && it->second.size == size &&
        it->second.wrapWidth == wrapWidth && it->second.align == align && it->second.color == rgb) {
        it->second.lastUsed = frame_;
        return it->second.label;
    }
    if (it != entries_.end()) {
        SDL_DestroyTexture(it->second.label.texture);  // another text with the same key
        entries_.erase(it);
    }
    const Label rendered = render(text, size, wrapWidth, align, color);
    // A failed rendering is stored too, as an empty label, so it is not tried again every frame
    // while the entry lives.
    entries_[key] = Entry{std::string(text), size, wrapWidth, align, rgb, rendered, frame_};
    return rendered;
}

TextCache::Label TextCache::render(std::string_view text, int size, int wrapWidth, TextAlign align,
                                   SDL_Color color) {
    TTF_Font* font = fonts_.atSize(size);
    if (!font) {
        return {};
    }
    // SDL_ttf needs a null-terminated string, which a string_view does not promise.
    scratch_.assign(text);
    // The alignment is a setting of the font, not of the call, so it is set before each rendering.
    TTF_SetFontWrappedAlign(font, ttfAlign(align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(),
                                                          SDL_Color{color.r, color.g, color.b, 255},
                                                          static_cast<Uint32>(wrapWidth));
    // The width and height stay those of the whole text even when the texture holds only a part of
    // it.
    Label result{nullptr, surface ? surface->w : 0, surface ? surface->h : 0};
    SDL_Texture* texture = surface ? textureOf(*surface, result.part) : nullptr;
    result.texture = texture;
    SDL_FreeSurface(surface);
    if (!texture) {
        // Logged once per cache, since a failure may recur with each new text.
        if (!reportedFailure_) {
            Log::error("a text could not be drawn (" + std::string(SDL_GetError()) + ")");
            reportedFailure_ = true;
        }
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return result;
}

// The texture of the part of the rendered text that is not clear (`part`, left empty when that
// is all of it).
SDL_Texture* TextCache::textureOf(SDL_Surface& surface, SDL_Rect& part) const {
    const SDL_Rect shown = ShownPart::of(surface, 0);
    SDL_Texture* texture = ShownPart::textureOf(renderer_, surface, shown);
    if (texture && (shown.w != surface.w || shown.h != surface.h)) {
        part = shown;
    }
    return texture;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % kEvictEvery != 0) {
        return;
    }
    std::erase_if(entries_, [this](const auto& item) {
        // A label last used in frame 10 is 290 frames old at the sweep of frame 300 and stays; at
        // 360 it is 350 old and goes.
        const bool stale = frame_ - item.second.lastUsed > kUnusedFrames;
        if (stale) {
            SDL_DestroyTexture(item.second.label.texture);
        }
        return stale;
    });
}

}  // namespace tam
