#pragma once

#include <SDL.h>

#include <cstddef>

namespace tam {

// Counts the bytes SDL asks the system for while it is alive: a renderer that scales or turns
// a picture whole before it clips it asks for a picture-sized buffer each time, which shows here
// as plainly as it costs. One at a time; SDL's own functions come back when it goes.
class SdlAllocations {
  public:
    SdlAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, free_);
        bytes_ = 0;
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocations(const SdlAllocations&) = delete;
    SdlAllocations& operator=(const SdlAllocations&) = delete;

    static std::size_t bytes() { return bytes_; }

  private:
    static void* countedMalloc(std::size_t size) {
        bytes_ += size;
        return malloc_(size);
    }
    static void* countedCalloc(std::size_t count, std::size_t size) {
        bytes_ += count * size;
        return calloc_(count, size);
    }
    static void* countedRealloc(void* memory, std::size_t size) {
        bytes_ += size;
        return realloc_(memory, size);
    }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::size_t bytes_ = 0;
};

}  // namespace tam
