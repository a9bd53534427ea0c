// Counts every heap allocation of this test program, so that a steady frame of drawing and
// input can be shown to allocate nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "backend/sdl/RenderFixture.h"
#include "backend/sdl/SdlInput.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/ParticleEmitter.h"
#include "engine/Text3D.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace {

std::atomic<long long> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// Every form of new and delete without an alignment is replaced, so that memory from one is
// always given back to its own kind, also inside the system's libraries.
void* operator new(std::size_t size) {
    if (void* block = counted(size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}

// GCC takes the free() inside a replacement delete for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace tam {
namespace {

using FrameAllocationTest = RenderFixture;

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST_F(FrameAllocationTest, ASteadyFrameOfDrawingAndDraggingAllocatesNothing) {
    writeSvg("piece", "#ff0000", "#0000ff");
    for (int i = 0; i < 20; ++i) {
        Sprite& sprite = addSprite("piece", "piece", {-5.0f + 0.5f * i, 0, 0});
        sprite.node().localRotation = {0, 0, 10.0f * i};
        sprite.textureOffset = {i % 3 == 0 ? 0.25f : 0, 0};
    }
    Text3D& formula = scene_->create("formula").addComponent<Text3D>();
    formula.text = "V = V1+V2";
    SceneObject& ui = scene_->create("UI");
    ui.addComponent<Canvas>();
    ui.addComponent<CanvasScaler>();
    SceneObject& next = ui.createChild("next");
    next.addComponent<UiImage>().image = "piece";
    next.addComponent<UiText>().text = "Next";
    next.addComponent<Button>();
    ParticleEmitter& stars = scene_->create("stars").addComponent<ParticleEmitter>();
    stars.Emit(50);
    SdlInput input(engine_);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    const auto frame = [&](int i) {
        input.handle(mouse(SDL_MOUSEMOTION, 100 + i % 7, 100));
        engine_.touch().step();
        render();
    };
    for (int i = 0; i < 30; ++i) {
        frame(i);
    }
    const long long before = allocations.load();
    for (int i = 0; i < 30; ++i) {
        frame(i);
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace tam
