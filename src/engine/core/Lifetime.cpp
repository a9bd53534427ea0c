/*
 * Hands each Lifetime a seat number and moves that seat's generation between odd and even as lives
 * begin and end. The constructor takes a seat and makes its generation odd; the destructor ends
 * the life, then gives the seat back for reuse.
 */
#include "engine/core/Lifetime.h"

#include <algorithm>
#include <cstddef>

namespace tam {

namespace {

// Which seats exist and which are free, taken last-freed first. The generations themselves are
// Lifetime's, for the inline check.
struct Seats {
    std::uint32_t* free = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::size_t freeCount = 0;

    std::uint32_t take(std::uint32_t*& generations) {
        if (freeCount > 0) {
            return free[--freeCount];
        }
        if (size == capacity) {
            grow(generations);
        }
        return static_cast<std::uint32_t>(size++);
    }

    void give(std::uint32_t seat) { free[freeCount++] = seat; }

    // Both arrays grow together, so the free list has room for every seat and give() needs no
    // check.
    void grow(std::uint32_t*& generations) {
        const std::size_t bigger = std::max<std::size_t>(1024, capacity * 2);
        auto* moreGenerations = new std::uint32_t[bigger]();
        auto* moreFree = new std::uint32_t[bigger];
        std::copy_n(generations, size, moreGenerations);
        std::copy_n(free, freeCount, moreFree);
        delete[] generations;
        delete[] free;
        generations = moreGenerations;
        free = moreFree;
        capacity = bigger;
    }
};

constinit Seats seats;

}  // namespace

std::uint32_t* Lifetime::generations_ = nullptr;

Lifetime::Lifetime() {
    const std::uint32_t seat = seats.take(generations_);
    // A fresh seat goes from 0 to 1, end() makes it 2, and the next life there gets 3.
    ticket_ = {seat, ++generations_[seat]};
}

Lifetime::~Lifetime() {
    end();
    seats.give(ticket_.seat);
}

void Lifetime::end() {
    if (!ended()) {
        ++generations_[ticket_.seat];
    }
}

}  // namespace tam
