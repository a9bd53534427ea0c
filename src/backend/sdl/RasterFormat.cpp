#include "backend/sdl/RasterFormat.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace tam {
namespace {

// Pixels are handled in runs of this many, a count known when compiling, so that the loops
// become vector code without a check of their own for the run's end.
constexpr int kRun = 8;

Uint32* rowOf(SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
}

const Uint32* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                           y * surface.pitch);
}

// Whether any of the `count` pixels from `row` has its alpha bits (`alphaMask`, in place)
// below `least`.
bool anyBelow(const Uint32* row, int count, Uint32 alphaMask, Uint32 least) {
    int x = 0;
    for (; x + kRun <= count; x += kRun) {
        Uint32 below = 0;
        for (int k = 0; k < kRun; ++k) {
            below |= static_cast<Uint32>((row[x + k] & alphaMask) < least);
        }
        if (below != 0) {
            return true;
        }
    }
    for (; x < count; ++x) {
        if ((row[x] & alphaMask) < least) {
            return true;
        }
    }
    return false;
}

// One pixel of one format in another whose red and blue sit in the same two bytes, swapped or
// not, with the rest in place: the bytes that stay, the two that move 16 bits down and up, then
// the fourth byte kept or set.
struct Reorder {
    Uint32 stay;
    Uint32 down;
    Uint32 up;
    Uint32 keep;
    Uint32 set;

    Uint32 operator()(Uint32 p) const {
        return (((p & stay) | ((p >> 16) & down) | ((p << 16) & up)) & keep) | set;
    }
};

struct Masks {
    Uint32 r = 0;
    Uint32 g = 0;
    Uint32 b = 0;
    Uint32 a = 0;
};

std::optional<Masks> masksOf(Uint32 format) {
    int bits = 0;
    Masks m;
    if (SDL_BYTESPERPIXEL(format) != 4 ||
        SDL_PixelFormatEnumToMasks(format, &bits, &m.r, &m.g, &m.b, &m.a) != SDL_TRUE) {
        return std::nullopt;
    }
    return m;
}

bool isByte(Uint32 mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}

// The reordering from one format to the other, when they are such a pair.
std::optional<Reorder> reorderBetween(Uint32 fromFormat, Uint32 toFormat, bool opaque) {
    const std::optional<Masks> from = masksOf(fromFormat);
    const std::optional<Masks> to = masksOf(toFormat);
    if (!from || !to || !isByte(from->r) || !isByte(from->g) || !isByte(from->b) ||
        from->g != to->g) {
        return std::nullopt;
    }
    const Uint32 colour = from->r | from->g | from->b;
    const Uint32 fourth = ~colour;
    const bool swapped = to->r == from->b && to->b == from->r;
    const Uint32 redBlue = from->r | from->b;
    const Uint32 down = redBlue & 0xFFFFu;
    const Uint32 up = redBlue & 0xFFFF0000u;
    const auto alphaFits = [fourth](Uint32 alpha) { return alpha == 0 || alpha == fourth; };
    const bool inPlace = to->r == from->r && to->b == from->b;
    if (!isByte(fourth) || !alphaFits(from->a) || !alphaFits(to->a) || !(swapped || inPlace) ||
        (swapped && down << 16 != up)) {
        return std::nullopt;
    }
    const bool keepsAlpha = to->a != 0 && from->a != 0 && !opaque;
    return Reorder{swapped ? ~redBlue : ~Uint32{0}, swapped ? down : 0, swapped ? up : 0,
                   keepsAlpha ? ~Uint32{0} : colour, to->a != 0 && !keepsAlpha ? fourth : 0};
}

void reorderRow(const Uint32* from, Uint32* to, int count, const Reorder& reorder) {
    int x = 0;
    for (; x + kRun <= count; x += kRun) {
        // Through a run of its own, so that the compiler need not fear the rows overlap.
        Uint32 run[kRun];
        std::memcpy(run, from + x, sizeof run);
        for (Uint32& p : run) {
            p = reorder(p);
        }
        std::memcpy(to + x, run, sizeof run);
    }
    for (; x < count; ++x) {
        to[x] = reorder(from[x]);
    }
}

void makeAlphaFull(SDL_Surface& surface) {
    const Reorder full{~Uint32{0}, 0, 0, ~Uint32{0}, surface.format->Amask};
    for (int y = 0; y < surface.h; ++y) {
        reorderRow(rowOf(surface, y), rowOf(surface, y), surface.w, full);
    }
}

}  // namespace

bool RasterFormat::nearlyOpaque(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.BytesPerPixel != 4 || SDL_MUSTLOCK(&surface) || surface.w < 1) {
        return false;
    }
    if (format.Amask == 0) {
        return true;
    }
    const Uint32 nearly = (Uint32{kNearlyOpaque} << format.Ashift) & format.Amask;
    const Uint32 any = (Uint32{1} << format.Ashift) & format.Amask;
    const int last = surface.w - 1;
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = rowOf(surface, y);
        const bool lastRow = y == surface.h - 1;
        if (anyBelow(row, last, format.Amask, lastRow ? any : nearly) ||
            (row[last] & format.Amask) < any) {
            return false;
        }
    }
    return true;
}

SDL_Surface* RasterFormat::converted(SDL_Surface* surface, Uint32 format, bool opaque) {
    if (!surface) {
        return nullptr;
    }
    const bool fillAlpha = opaque && surface->format->Amask != 0 &&
                           surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface);
    if (surface->format->format == format) {
        if (fillAlpha) {
            makeAlphaFull(*surface);
        }
        return surface;
    }
    const std::optional<Reorder> reorder =
        SDL_MUSTLOCK(surface) ? std::nullopt
                              : reorderBetween(surface->format->format, format, opaque);
    if (reorder) {
        for (int y = 0; y < surface->h; ++y) {
            reorderRow(rowOf(*surface, y), rowOf(*surface, y), surface->w, *reorder);
        }
        // The same pixels, now in `format`, under a surface of that format that does not free
        // them: `release` frees their own surface with it.
        SDL_Surface* reordered = SDL_CreateRGBSurfaceWithFormatFrom(
            surface->pixels, surface->w, surface->h, 32, surface->pitch, format);
        if (!reordered) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
        reordered->userdata = surface;
        return reordered;
    }
    if (fillAlpha) {
        makeAlphaFull(*surface);
    }
    SDL_Surface* result = SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_FreeSurface(surface);
    return result;
}

void RasterFormat::release(SDL_Surface* surface) {
    if (surface) {
        auto* holder = static_cast<SDL_Surface*>(surface->userdata);
        SDL_FreeSurface(surface);
        SDL_FreeSurface(holder);
    }
}

}  // namespace tam
