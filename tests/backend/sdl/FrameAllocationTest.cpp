// Counts every heap allocation of this test program, so that a steady frame of drawing and
// input can be shown to allocate nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "backend/sdl/RenderFixture.h"
#include "backend/sdl/SdlInput.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Text3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/AllocationCounter.h"

namespace tam {
namespace {

using FrameAllocationTest = RenderFixture;

// Motion and button events keep their position in different members of the SDL_Event union, so the
// type decides which one is filled. The rest stays zero.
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
    // Twenty sprites share one picture but differ in place and in turn, from 0 to 190 degrees.
    // Every third one also gets a texture offset, so a frame takes more than one way of drawing.
    for (int i = 0; i < 20; ++i) {
        const auto step = static_cast<float>(i);
        Sprite& sprite = addSprite("piece", "piece", {-5.0f + 0.5f * step, 0, 0});
        sprite.node().localRotation = {0, 0, 10.0f * step};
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
    // The button goes down once and is never released, so every motion that follows is part of one
    // drag.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    const auto frame = [&](int i) {
        input.handle(mouse(SDL_MOUSEMOTION, 100 + i % 7, 100));
        engine_.touch().step();
        render();
    };
    // These frames are not counted: they give caches and buffers time to fill and grow to their
    // lasting size.
    for (int i = 0; i < 30; ++i) {
        frame(i);
    }
    const long long before = tam::testing::allocationCount();
    // The same 30 pointer positions come again, x from 100 to 106 in turn, so nothing here is new
    // to the warmed-up frame.
    for (int i = 0; i < 30; ++i) {
        frame(i);
    }
    EXPECT_EQ(tam::testing::allocationCount() - before, 0);
}

}  // namespace
}  // namespace tam
