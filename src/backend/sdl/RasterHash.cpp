/*
 * Computes a 64-bit check over bytes that arrive in pieces. Whole 32-byte blocks go straight into
 * four lanes, a remainder waits in pending_ for the next piece, and value folds both together
 * without changing the state.
 */
#include "backend/sdl/RasterHash.h"

#include <algorithm>
#include <cstring>

namespace tam {
namespace {

// Odd, so multiplying by it modulo 2^64 loses nothing.
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

}  // namespace

// The total size seeds two lanes, so it must be the same for two checks to be comparable.
RasterHash::RasterHash(std::size_t size) : lanes_{size, kMix, ~size, ~kMix} {}

void RasterHash::mixBlock(const unsigned char* block) {
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        std::uint64_t word = 0;
        std::memcpy(&word, block + lane * 8, 8);
        lanes_[lane] = (lanes_[lane] ^ word) * kMix;
        lanes_[lane] ^= lanes_[lane] >> 29;
    }
}

void RasterHash::add(const void* bytes, std::size_t size) {
    if (size == 0) {
        return;
    }
    const auto* at = static_cast<const unsigned char*>(bytes);
    if (pendingBytes_ > 0) {
        // With 20 bytes pending and 50 new ones, 12 complete the block, 32 are mixed directly and
        // 6 stay pending.
        const std::size_t taken = std::min(size, kBlock - pendingBytes_);
        std::memcpy(pending_.data() + pendingBytes_, at, taken);
        pendingBytes_ += taken;
        at += taken;
        size -= taken;
        if (pendingBytes_ < kBlock) {
            return;
        }
        mixBlock(pending_.data());
        pendingBytes_ = 0;
    }
    for (; size >= kBlock; at += kBlock, size -= kBlock) {
        mixBlock(at);
    }
    std::memcpy(pending_.data(), at, size);
    pendingBytes_ = size;
}

// The lanes folded together, then the bytes after the last whole block one by one.
std::uint64_t RasterHash::value() const {
    std::uint64_t hash = 0;
    for (const std::uint64_t lane : lanes_) {
        hash = (hash ^ lane) * kMix;
        hash ^= hash >> 31;
    }
    for (std::size_t i = 0; i < pendingBytes_; ++i) {
        hash = (hash ^ pending_[i]) * kMix;
    }
    return hash ^ (hash >> 29);
}

std::uint64_t RasterHash::of(const void* bytes, std::size_t size) {
    RasterHash hash(size);
    hash.add(bytes, size);
    return hash.value();
}

}  // namespace tam
