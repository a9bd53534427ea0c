/*
 * Checks that a raster's hash does not depend on how its bytes are cut into pieces, that it
 * changes when the last byte is missing, and that its values stay fixed.
 */
#include "backend/sdl/RasterHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tam {
namespace {

// Rasters stored by earlier runs are checked against the same values, however they are read.
TEST(RasterHashTest, PiecesOfAnySizeCheckAsTheWholeAndKeepTheValuesOfStoredFiles) {
    std::vector<unsigned char> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes; the slower i / 13 shifts each repeat.
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 13);
    }
    const std::uint64_t whole = RasterHash::of(bytes.data(), bytes.size());
    // Sizes just below, at and above 32 leave differing remainders between calls; 999 leaves a
    // last piece of one byte.
    for (const std::size_t piece : {1u, 5u, 31u, 32u, 33u, 96u, 999u}) {
        RasterHash hash(bytes.size());
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            hash.add(bytes.data() + at, std::min(piece, bytes.size() - at));
        }
        EXPECT_EQ(hash.value(), whole) << "in pieces of " << piece;
    }
    EXPECT_NE(RasterHash::of(bytes.data(), bytes.size() - 1), whole);

    unsigned char counting[100];
    for (int i = 0; i < 100; ++i) {
        counting[i] = static_cast<unsigned char>(i);
    }
    EXPECT_EQ(RasterHash::of("", 0), 0xdbd06f1f0cc03d6bull);
    EXPECT_EQ(RasterHash::of(counting, sizeof counting), 0xe7dd95defd095e2bull);
}

}  // namespace
}  // namespace tam
