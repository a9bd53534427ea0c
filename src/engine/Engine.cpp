/*
 * Drives the game one frame at a time: clock, input, fixed steps, Start, Update, delayed calls,
 * GUI, drawing, then destruction and scene change. The passes walk the tree below the scene's
 * hidden root, parents before children. Destruction and scene changes asked for through the
 * engine's queues wait until the end of the frame, so hooks don't lose objects in the middle of a
 * pass.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace tam {
namespace {

Engine* currentEngine = nullptr;

}  // namespace

// Engines nest: each remembers the one current before it and restores it at its end, so they must
// be destroyed in reverse order of creation.
Engine::Engine() : previous_(currentEngine), prefs_(std::make_unique<Prefs>("")) {
    currentEngine = this;
    doomed_.reserve(64);
    dueNow_.reserve(64);
}

Engine::~Engine() {
    // Unloaded while this engine is still current, because OnDisable and OnDestroy hooks may call
    // Engine::current().
    if (scene_) {
        scene_->unload();
        scene_.reset();
    }
    currentEngine = previous_;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine has been created");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

Prefs& Engine::prefs() { return *prefs_; }
// The pointer must not be null, since prefs() dereferences it unchecked.
void Engine::setPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }

void Engine::setScene(std::unique_ptr<Scene> scene) {
    if (scene_) {
        scene_->unload();
    }
    // Cleared after the unload, so that whatever its hooks queued goes as well and nothing left
    // refers to the old scene.
    delayedCalls_.clear();
    doomed_.clear();
    physics_.clear();
    fixedAccumulator_ = 0;
    scene_ = std::move(scene);
    if (scene_) {
        scene_->start();
    }
}

void Engine::frame(float dt) {
    time_.unscaledDeltaTime = dt;
    // Game time is scaled, unscaled time is not: a dt of 0.02 at a timeScale of 0.5 advances time
    // by 0.01 and unscaledTime by 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    Log::setFrame(time_.frameCount);

    if (hooks_) {
        hooks_->pollEvents();
    }
    input_.beginFrame();
    touch_.step();
    if (scene_) {
        // Runs before startPass, so a component started in this frame gets its first FixedUpdate
        // in a later one.
        fixedSteps();
        SceneObject& root = scene_->hiddenRoot();
        startPass(root);
        runPass(root, &Component::Update, "Update");
        delayedCalls_.runDue(time_.time);
        gui_.beginPass();
        runPass(root, &Component::OnGUI, "OnGUI");
        gui_.endPass();
    }
    if (hooks_) {
        hooks_->draw();
    }
    flushDestroyed();
    switchSceneIfRequested();
}

// Runs as many whole steps as the saved-up time holds and carries the rest over: 3.5 steps' worth
// runs 3 and keeps half a step. With 12 steps' worth, 8 run and the remainder is thrown away.
void Engine::fixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    // A long stall must not turn into a burst of steps that stalls the next frame too.
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        runPass(scene_->hiddenRoot(), &Component::FixedUpdate, "FixedUpdate");
        physics_.step(Time::fixedDeltaTime);
        ++steps;
    }
    if (steps == 8) {
        fixedAccumulator_ = 0;
    }
}

void Engine::startPass(SceneObject& object) {
    Node& node = object.node();
    // Indexes with the size read anew each turn, because a Start hook may add children or
    // components, which would invalidate iterators.
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        SceneObject& child = node.child(i).object();
        if (!child.activeInHierarchy() || child.destroyPending()) {
            continue;
        }
        for (std::size_t c = 0; c < child.components().size(); ++c) {
            Component& component = *child.components()[c];
            if (!component.started_ && component.enableNotified_ && component.isEnabled()) {
                // Set before the call, so a Start that throws is not tried again next frame.
                component.started_ = true;
                Hooks::call(component, &Component::Start, "Start");
            }
        }
        startPass(child);
    }
}

void Engine::runPass(SceneObject& object, Hook hook, const char* name) {
    Node& node = object.node();
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        SceneObject& child = node.child(i).object();
        if (!child.activeInHierarchy() || child.destroyPending()) {
            continue;
        }
        for (std::size_t c = 0; c < child.components().size(); ++c) {
            Component& component = *child.components()[c];
            if (component.started_ && component.enableNotified_ && component.isEnabled() &&
                !component.destroyed()) {
                Hooks::call(component, hook, name);
            }
            if (!child.activeInHierarchy()) {
                break;  // a hook switched its own object off
            }
        }
        runPass(child, hook, name);
    }
}

void Engine::destroy(SceneObject& object, float delay) {
    // Due in scaled game time: a delay of 2 at time 10 falls due at 12, and a timeScale of 0 holds
    // it back. Without a delay the object goes at the next flush.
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
                // Moved to a second list first, since destruction hooks may append to doomed_
                // while the loop below runs. The due time of -1 marks the old entry for erasing.
                dueNow_.push_back(std::move(d));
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
    if (!scenes_.hasRequest()) {
        return;
    }
    // When no scene could be built, the present one simply goes on.
    if (std::unique_ptr<Scene> next = scenes_.buildRequested()) {
        setScene(std::move(next));
    }
}

}  // namespace tam
