/*
 * Sends a text by copying it to the clipboard, then shows a short note saying so. Either clipboard
 * failure throws before a note is made, so callers must be ready to catch std::runtime_error.
 */
#include "platform/share/ShareAction.h"

#include <stdexcept>
#include <string>

#include "engine/os/PlatformActions.h"
#include "engine/session/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {
namespace {

// Over the stars screen at 900, under the log viewer at 980 and the ads at 1000.
constexpr int kNoteSortingOrder = 950;

// A strip at the bottom of the screen that goes by itself after a few seconds of game time.
void showNote(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) {
        return;
    }
    SceneObject& note = scene->create("shareNote");
    note.addComponent<Canvas>().sortingOrder = kNoteSortingOrder;
    SceneObject& strip = note.createChild("strip");
    // On a screen 720 high the strip's centre is at -312, leaving 16 units below its 64 height.
    strip.node().localPosition = {0, -engine.screenSize().y / 2 + 48, 0};
    auto& back = strip.addComponent<UiImage>();
    back.color = {0.16f, 0.2f, 0.42f, 0.9f};
    back.size = {800, 64};
    auto& text = strip.addComponent<UiText>();
    text.text = "Copied! Paste it into a message to a friend.";
    text.color = {1, 1, 1, 1};
    text.fontSize = 26;
    text.size = {780, 60};
    engine.destroy(note, ShareAction::NoteSeconds);
}

}  // namespace

void ShareAction::send(std::string_view subject, std::string_view body) {
    PlatformActions& system = PlatformActions::current();
    if (!system.hasClipboard()) {
        throw std::runtime_error("there is no send action here (no clipboard without a window)");
    }
    if (!system.copyToClipboard(std::string(subject) + "\n\n" + std::string(body))) {
        throw std::runtime_error("the clipboard refused the text");
    }
    // Without an engine the text is still copied; just the note is left out.
    if (Engine::exists()) {
        showNote(Engine::current());
    }
}

}  // namespace tam
