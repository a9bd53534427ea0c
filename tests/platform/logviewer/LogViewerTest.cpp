/*
 * Checks the on-screen log viewer: how far it scrolls, how it joins and leaves the overlay stack,
 * and that it follows new lines. Log and OverlayStack are shared by the whole process, so each
 * test hides its viewer and turns stderr logging back on before it ends.
 */
#include "platform/logviewer/LogViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/session/Engine.h"
#include "engine/ui/OverlayStack.h"

namespace tam {
namespace {

TEST(LogViewer, ShowsTheNewestLinesScrollsBackWithinTheLogAndCloses) {
    Log::setStderr(false);
    Log::clearRecent();
    Engine engine;
    auto scene = std::make_unique<Scene>("Scene1", 1);
    // The scene owns the viewer, and moving the unique_ptr into the engine does not move the scene
    // itself, so this reference stays good.
    LogViewer& viewer = scene->create("logViewer").addComponent<LogViewer>();
    engine.setScene(std::move(scene));
    for (int i = 0; i < 30; ++i) {
        Log::info("line " + std::to_string(i) + std::string(200, '.'));
    }
    viewer.Show();
    EXPECT_TRUE(viewer.shown());
    EXPECT_EQ(OverlayStack::topmost(), &viewer);
    // More steps than the log needs, so the offset must stop at its limit. That limit is worked
    // out from the log's real size, not from 30, as other code may have logged too.
    for (int i = 0; i < 10; ++i) {
        viewer.ScrollUp();
    }
    EXPECT_EQ(viewer.scrolledBack(), static_cast<int>(Log::recent().size()) - LogViewer::Lines)
        << "no further than the oldest line";
    viewer.ScrollDown();
    viewer.ScrollDown();
    viewer.ScrollDown();
    EXPECT_EQ(viewer.scrolledBack(), 0);
    viewer.Hide();
    EXPECT_FALSE(viewer.shown());
    EXPECT_EQ(OverlayStack::topmost(), nullptr);
    Log::setStderr(true);
}

// A full log still shows each new line as it comes: the number of lines held no longer grows.
TEST(LogViewer, KeepsShowingTheNewestLineOnceTheLogIsFull) {
    Log::setStderr(false);
    Engine engine;
    auto scene = std::make_unique<Scene>("Scene1", 1);
    Scene& shownScene = *scene;
    LogViewer& viewer = scene->create("logViewer").addComponent<LogViewer>();
    engine.setScene(std::move(scene));
    // Fills the log to its capacity, so the next line pushes out an old one and the size stays the
    // same. A viewer that watched only the size would miss it.
    for (std::size_t i = 0; i < Log::kRecentCapacity; ++i) {
        Log::info("older line");
    }
    viewer.Show();
    Log::info("the newest line");
    // Called by hand in place of a whole engine frame.
    viewer.Update();
    bool newestShown = false;
    shownScene.forEachObject([&newestShown](SceneObject& o) {
        if (const UiText* text = o.getComponent<UiText>()) {
            newestShown = newestShown || text->text.find("the newest line") != std::string::npos;
        }
    });
    EXPECT_TRUE(newestShown);
    viewer.Hide();
    Log::setStderr(true);
}

}  // namespace
}  // namespace tam
