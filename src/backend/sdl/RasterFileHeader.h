#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tam {

// What a stored raster file begins with; the pixels follow, row after row without gaps, 4 bytes
// each. The raster store writes and reads these files, and the desktop benchmark's bare SDL
// program reads them too (it draws the game's pictures without the game), so this holds plain
// types only.
struct RasterFileHeader {
    static constexpr std::array<char, 8> kMagic = {'T', 'A', 'M', 'R', 'A', 'S', '1', '\n'};
    static constexpr std::string_view kExtension = ".raster";

    static std::size_t pixelBytes(std::uint32_t width, std::uint32_t height) {
        return std::size_t{width} * height * 4;
    }

    std::array<char, 8> magic;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t unused;
    std::uint64_t svgBytes;
    std::uint64_t svgHash;
    std::uint64_t pixelsHash;
};

}  // namespace tam
