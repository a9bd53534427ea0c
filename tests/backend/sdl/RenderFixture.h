/*
 * Gives each rendering test its own scene, picture folder and offscreen target, and reads colours
 * back from what was drawn. A test writes its SVG pictures, adds sprites that name them, calls
 * render() and then asks for colours at world points. The engine owns the scene, while the fixture
 * keeps plain pointers to it and its camera, so these hold only while that scene lives. The target
 * is first made in render(), so no pixel can be read before that call.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "backend/sdl/OffscreenTarget.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/session/Engine.h"

namespace tam {

// A small scene built in code, a camera showing 10 world units from top to bottom, and an
// offscreen target of the engine's screen size. Pictures are plain SVG files made per test.
class RenderFixture : public ::testing::Test {
  protected:
    RenderFixture() {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders.
        assets_ = std::filesystem::temp_directory_path() /
                  ("tamborel-render-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets_ / "images");
        engine_.resources().setAssetsDir(assets_.string());
        auto scene = std::make_unique<Scene>("Test", 0);
        // Taken before the scene is moved into the engine; the move hands over ownership and
        // leaves the object where it is.
        scene_ = scene.get();
        SceneObject& eye = scene->create("Main Camera");
        eye.setTag("MainCamera");
        eye.node().localPosition = {0, 0, -10};
        camera_ = &eye.addComponent<Camera>();
        camera_->background = {0, 0, 0, 1};
        engine_.setScene(std::move(scene));
        // Lines logged by earlier tests in this process would otherwise count in
        // errorLinesContaining().
        Log::clearRecent();
    }
    ~RenderFixture() override {
        target_.reset();
        std::filesystem::remove_all(assets_);
    }

    // A picture of one colour, or two halves side by side.
    void writeSvg(const std::string& name, const std::string& left, const std::string& right = "") {
        const std::string& second = right.empty() ? left : right;
        writeFile("images/" + name + ".svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                  "viewBox=\"0 0 100 100\">"
                  "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"" +
                      left +
                      "\"/>"
                      "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"" +
                      second + "\"/></svg>");
    }
    void writeFile(const std::string& relative, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the content is written out
        // before a render reads it. The folder must exist already, as a stream creates none.
        std::ofstream(assets_ / relative, std::ios::binary) << content;
    }

    Sprite& addSprite(const std::string& name, const std::string& image, Vec3 position,
                      Vec2 size = {2, 2}) {
        SceneObject& object = scene_->create(name);
        object.node().localPosition = position;
        Sprite& sprite = object.addComponent<Sprite>();
        sprite.image = image;
        sprite.size = size;
        return sprite;
    }

    // Draws the current frame at the engine's screen size, making the target when the size changed.
    OffscreenTarget& render() {
        const Vec2 screen = engine_.screenSize();
        if (!target_ || target_->width() != static_cast<int>(screen.x) ||
            target_->height() != static_cast<int>(screen.y)) {
            // Assignment alone would build the new target while the old one still lives.
            target_.reset();
            target_ = std::make_unique<OffscreenTarget>(
                static_cast<int>(screen.x), static_cast<int>(screen.y), engine_.resources());
        }
        target_->render(engine_);
        return *target_;
    }

    // The colour at a world point, after drawing.
    Color worldPixel(Vec2 world) {
        const Vec2 p = camera_->worldToScreen(Vec3(world));
        // Screen y goes up but pixel rows go down: on a screen 768 high, world y 1 is at 460.8 and
        // so in row 307.
        return target_->pixel(static_cast<int>(p.x),
                              static_cast<int>(engine_.screenSize().y - p.y));
    }

    int errorLinesContaining(const std::string& part) const {
        int count = 0;
        for (const auto& line : Log::recent()) {
            count += line.level == LogLevel::Error && line.text.find(part) != std::string::npos;
        }
        return count;
    }

    // Declared first, so it is built before the engine and the target and destroyed after them.
    SdlLibraries libraries_{0};
    Engine engine_;
    Scene* scene_ = nullptr;
    Camera* camera_ = nullptr;
    std::filesystem::path assets_;
    std::unique_ptr<OffscreenTarget> target_;
};

// Alpha is not compared. The tolerance is about 7 steps of 255, so a half blend rounded to 127 or
// 128 passes as 0.5.
inline void expectColor(Color actual, Color expected, float tolerance = 0.03f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
}

}  // namespace tam
