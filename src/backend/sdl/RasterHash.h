#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tam {

// The check of a stored raster's bytes, taken in as they come, in pieces of any size: a
// raster read a band at a time is checked on the way, with no copy of it all. Four interleaved
// multiply-mix lanes over 8-byte words, fast enough for a full-screen raster in about a
// millisecond. It finds damage, it is no protection against forgery.
class RasterHash {
  public:
    // `size`: how many bytes there will be in all.
    explicit RasterHash(std::size_t size);

    void add(const void* bytes, std::size_t size);
    // The check of all the bytes added.
    std::uint64_t value() const;

    static std::uint64_t of(const void* bytes, std::size_t size);

  private:
    static constexpr std::size_t kBlock = 32;  // one 8-byte word for each lane
    void mixBlock(const unsigned char* block);

    std::array<std::uint64_t, 4> lanes_;
    std::array<unsigned char, kBlock> pending_{};  // the start of a block not yet whole
    std::size_t pendingBytes_ = 0;
};

}  // namespace tam
