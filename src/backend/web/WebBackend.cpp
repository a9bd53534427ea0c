#include "backend/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include "backend/web/Browser.h"
#include "engine/core/Log.h"
#include "engine/files/StateDump.h"
#include "engine/input/Input.h"
#include "engine/session/Engine.h"

namespace tam {

WebBackend* WebBackend::current_ = nullptr;

WebBackend::WebBackend(Engine& engine) : engine_(engine), renderer_(engine.resources()) {
    current_ = this;
    engine_.setFrameHooks(this);
    engine_.setAudio(&audio_);
    PlatformActions::setCurrent(&actions_);
    followCanvasSize();
}

WebBackend::~WebBackend() {
    PlatformActions::setCurrent(nullptr);
    engine_.setAudio(nullptr);
    engine_.setFrameHooks(nullptr);
    current_ = nullptr;
}

void WebBackend::pollEvents() {
    followCanvasSize();
}

void WebBackend::draw() {
    renderer_.draw(engine_);
}

void WebBackend::followCanvasSize() {
    const Vec2 canvas{static_cast<float>(std::max(1, tam_canvas_width())),
                      static_cast<float>(std::max(1, tam_canvas_height()))};
    if (canvas != engine_.screenSize()) {
        engine_.setScreenSize(canvas);
    }
}

// The engine's screen has its origin at the bottom-left.
Vec2 WebBackend::fromCanvas(float x, float y) const {
    return {x, engine_.screenSize().y - y};
}

void WebBackend::pointerDown(int finger, float x, float y) {
    engine_.pointer().press(finger, fromCanvas(x, y));
}

void WebBackend::pointerMove(int finger, float x, float y) {
    engine_.pointer().moveTo(finger, fromCanvas(x, y));
}

void WebBackend::pointerUp(int finger, float x, float y) {
    engine_.pointer().release(finger, fromCanvas(x, y));
}

void WebBackend::releaseAll() {
    engine_.pointer().releaseAll();
}

void WebBackend::key(std::string_view name, bool down) {
    if (const std::optional<Key> known = Input::parse(name)) {
        down ? engine_.input().press(*known) : engine_.input().release(*known);
    }
}

}  // namespace tam

// What the page calls, with the backend of the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tam_pointer(int kind, int finger, float x, float y) {
    tam::WebBackend* backend = tam::WebBackend::current();
    if (!backend) {
        return;
    }
    if (kind == 0) {
        backend->pointerDown(finger, x, y);
    } else if (kind == 1) {
        backend->pointerMove(finger, x, y);
    } else {
        backend->pointerUp(finger, x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void tam_key(const char* name, int down) {
    if (tam::WebBackend* backend = tam::WebBackend::current()) {
        backend->key(name, down != 0);
    }
}

// The state as --dump writes it, into the page's memory at /tmp/state.json.
EMSCRIPTEN_KEEPALIVE bool tam_write_dump() {
    tam::WebBackend* backend = tam::WebBackend::current();
    return backend && tam::StateDump::write(backend->engine(), "/tmp/state.json");
}

// A fault the page met on its own (a picture it cannot draw, a share the browser refused),
// for the game's log like every other fault.
EMSCRIPTEN_KEEPALIVE void tam_log_error(const char* text) {
    tam::Log::error(text);
}

EMSCRIPTEN_KEEPALIVE void tam_release_all() {
    if (tam::WebBackend* backend = tam::WebBackend::current()) {
        backend->releaseAll();
    }
}
}
