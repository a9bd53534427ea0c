#include "engine/session/Engine.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/files/Prefs.h"

namespace tam {
namespace {

Engine* currentEngine = nullptr;

struct FrameHook {
    void (Component::*hook)();
    std::string_view name;
};
// By FramePass.
constexpr std::array<FrameHook, FramePassCount> kFrameHooks{{
    {&Component::FixedUpdate, "FixedUpdate"},
    {&Component::Update, "Update"},
    {&Component::OnGUI, "OnGUI"},
}};

// How many components ahead runPass asks memory for the next ones.
constexpr std::size_t kPrefetchAhead = 8;

}  // namespace

Engine::Engine() : previous_(currentEngine), prefs_(std::make_unique<Prefs>("")) {
    currentEngine = this;
    doomed_.reserve(64);
    dueNow_.reserve(64);
}

Engine::~Engine() {
    busy_ = true;
    if (scene_) {
        scene_->unload();
        scene_.reset();
    }
    // While still the current engine: a service's destructor may reach other services.
    endServices();
    // Engines form a chain, the latest on top. One that goes while a later one lives (a game
    // restarted by making the new one first) leaves the chain without taking the top with it.
    if (currentEngine == this) {
        currentEngine = previous_;
        return;
    }
    for (Engine* later = currentEngine; later; later = later->previous_) {
        if (later->previous_ == this) {
            later->previous_ = previous_;
            break;
        }
    }
}

void Engine::setScreenSize(Vec2 size) {
    if (size == screen_) {
        return;
    }
    const Vec2 before = screen_;
    screen_ = size;
    screenResized.raise(*this, ScreenArgs{size, before});
}

Engine& Engine::current() {
    assert(currentEngine && "no engine has been created");
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

Prefs& Engine::prefs() {
    return *prefs_;
}
void Engine::setPrefs(std::unique_ptr<Prefs> prefs) {
    endServices();
    prefs_ = std::move(prefs);
}

std::size_t Engine::nextServiceSlot() {
    static std::size_t slots = 0;
    return slots++;
}

void Engine::endServices() {
    // A destructor that asks for a service made none yet makes it anew: that one goes too.
    while (!serviceOrder_.empty()) {
        const std::size_t slot = serviceOrder_.back();
        serviceOrder_.pop_back();
        const std::shared_ptr<void> ending = std::move(services_[slot]);
    }
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    // Unloading now would pull the objects from under the pass or the scene start that is
    // running the caller.
    if (busy_) {
        pendingScene_ = std::move(scene);
        return;
    }
    busy_ = true;
    replaceScene(std::move(scene));
    busy_ = false;
}

void Engine::replaceScene(std::unique_ptr<Scene> scene) {
    if (scene_) {
        scene_->unload();
    }
    delayedCalls_.clear();
    doomed_.clear();
    physics_.clear();
    fixedAccumulator_ = 0;
    passOrderScene_ = nullptr;  // a new scene may take the old one's address
    startPassScene_ = nullptr;
    scene_ = std::move(scene);
    if (scene_) {
        scene_->start();
    }
}

void Engine::frame(float dt) {
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    Log::setFrame(time_.frameCount);
    delayedCalls_.setNow(time_.time);
    busy_ = true;

    if (hooks_) {
        hooks_->pollEvents();
    }
    input_.beginFrame();
    if (scene_) {
        startPass();  // a script is set up before the first touch it can hear
        focus_.step();
    }
    touch_.step();
    if (scene_) {
        fixedSteps();
        runPass(FramePass::Update);
        delayedCalls_.runDue(time_.time);
        gui_.beginPass();
        runPass(FramePass::OnGUI);
        focus_.drawRing(gui_);
        gui_.endPass();
    }
    if (hooks_) {
        hooks_->draw();
    }
    flushDestroyed();
    switchSceneIfRequested();
    busy_ = false;
}

void Engine::fixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    // A long stall must not turn into a burst of steps that stalls the next frame too.
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        runPass(FramePass::FixedUpdate);
        physics_.step(Time::fixedDeltaTime);
        ++steps;
    }
    if (steps == 8) {
        fixedAccumulator_ = 0;
    }
}

void Engine::collectPassOrder() {
    if (passOrderScene_ == scene_.get() && passOrderVersion_ == scene_->layoutVersion()) {
        return;
    }
    passOrderScene_ = scene_.get();
    passOrderVersion_ = scene_->layoutVersion();
    passOrder_.clear();
    for (std::size_t i = 0; i < scene_->rootCount(); ++i) {
        Scene::appendActiveSubtree(scene_->rootObject(i), passOrder_, walk_);
    }
    for (auto& order : framePassOrders_) {
        order.clear();
    }
    for (SceneObject* object : passOrder_) {
        for (const auto& component : object->components()) {
            const FramePasses passes = component->framePasses();
            for (std::size_t pass = 0; pass < FramePassCount; ++pass) {
                if (passes & framePassBit(static_cast<FramePass>(pass))) {
                    framePassOrders_[pass].push_back(component.get());
                }
            }
        }
    }
}

// Calls visit(component) for every enabled component of the pass whose object is still active.
template <class Visit>
void Engine::visitPass(Visit&& visit) {
    collectPassOrder();
    for (SceneObject* object : passOrder_) {
        const auto& components = object->components();
        for (std::size_t c = 0; c < components.size(); ++c) {
            if (!object->activeInHierarchy() || object->destroyPending()) {
                break;  // a hook switched the object off
            }
            Component& component = *components[c];
            if (component.enableNotified_ && component.isEnabled()) {
                visit(component);
            }
        }
    }
}

void Engine::startPass() {
    // Only a component enabled since the last Start pass can be waiting for its Start.
    if (startPassScene_ == scene_.get() && startPassEnables_ == scene_->enableCount()) {
        return;
    }
    startPassScene_ = scene_.get();
    startPassEnables_ = scene_->enableCount();
    visitPass([](Component& component) {
        if (!component.started_) {
            component.started_ = true;
            Hooks::call(component, &Component::Start, "Start");
        }
    });
}

// Like visitPass, but over the components that have the pass's hook only. A component added
// during the pass is not started yet, so leaving it out changes nothing.
void Engine::runPass(FramePass pass) {
    collectPassOrder();
    const auto [hook, name] = kFrameHooks[static_cast<std::size_t>(pass)];
    const std::vector<Component*>& order = framePassOrders_[static_cast<std::size_t>(pass)];
    for (std::size_t i = 0; i < order.size(); ++i) {
        // On a large board the components and their objects no longer fit the cache, and each
        // one read in turn would wait for memory: ask for the ones a few steps ahead early.
        if (i + 2 * kPrefetchAhead < order.size()) {
            __builtin_prefetch(order[i + 2 * kPrefetchAhead]);
        }
        if (i + kPrefetchAhead < order.size()) {
            __builtin_prefetch(&order[i + kPrefetchAhead]->object());
        }
        Component* component = order[i];
        const SceneObject& object = component->object();
        if (object.activeInHierarchy() && !object.destroyPending() && component->started_ &&
            component->enableNotified_ && component->isEnabled()) {
            Hooks::call(*component, hook, name);
        }
    }
}

void Engine::destroy(SceneObject& object, float delay) {
    doomed_.push_back({Ref<SceneObject>(&object), nullptr, time_.time + std::max(0.0f, delay)});
}

void Engine::destroy(Component& component) {
    doomed_.push_back({nullptr, Ref<Component>(&component), time_.time});
}

void Engine::flushDestroyed() {
    // Destruction hooks may destroy more; keep going until nothing due is left.
    for (int round = 0; round < 16 && !doomed_.empty(); ++round) {
        dueNow_.clear();
        for (auto& d : doomed_) {
            if (d.due <= time_.time) {
                dueNow_.push_back(d);
                d.due = -1;
            }
        }
        std::erase_if(doomed_, [](const Doomed& d) { return d.due < 0; });
        if (dueNow_.empty()) {
            break;
        }
        for (auto& d : dueNow_) {
            if (SceneObject* o = d.object.get(); o && o->scene()) {
                o->scene()->destroyNow(*o);
            } else if (Component* c = d.component.get(); c && c->object().scene()) {
                c->object().scene()->destroyNow(*c);
            }
        }
    }
    dueNow_.clear();
}

void Engine::switchSceneIfRequested() {
    if (pendingScene_) {
        std::unique_ptr<Scene> next = std::move(*pendingScene_);
        pendingScene_.reset();
        replaceScene(std::move(next));
        return;
    }
    if (!scenes_.hasRequest()) {
        return;
    }
    if (std::unique_ptr<Scene> next = scenes_.buildRequested()) {
        replaceScene(std::move(next));
    }
}

}  // namespace tam
