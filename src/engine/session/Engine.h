#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Vec2.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/input/TouchService.h"
#include "engine/input/UiPointer.h"
#include "engine/media/RecordingAudio.h"
#include "engine/media/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/ImmediateGui.h"

namespace tam {

class Prefs;

// The running game: the current scene and the services every script reaches through
// Engine::current(). The latest engine created that is still alive is the current one.
//
// One engine is one session of play. Whatever a run of the game keeps beyond its scene (the
// player's progress, the ads and their clock, the sound switch...) lives in the session as a
// service(), so ending the session is what starts the next one afresh: nothing is left to reset
// by hand.
//
// One frame, in this order:
//   backend events → key state → Start of components not yet started → focus keys → touch
//   events → physics steps (FixedUpdate, then bodies, at 50 Hz of game time) → Update → due
//   delayed calls → OnGUI (and the focus ring) → backend drawing → destruction queue →
//   pending scene switch.
// Within a pass, components run in scene order: objects depth-first in file order, components
// in the order they were added. A pass visits the objects that were active in the scene when
// it began: objects created during a pass get Start in the next frame, an object moved to
// another parent runs once, one switched off is skipped from then on, and one destroyed stays
// until the destruction queue.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Time& time() { return time_; }
    Input& input() { return input_; }
    TouchService& touch() { return touch_; }
    // Where every press of a window, a touch screen or a script goes in.
    UiPointer& pointer() { return pointer_; }
    // Where the keys move round the screen and what they press.
    KeyboardFocus& focus() { return focus_; }
    Physics2D& physics() { return physics_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    ImmediateGui& gui() { return gui_; }
    AudioOutput& audio() { return audio_ ? *audio_ : recordingAudio_; }
    void setAudio(AudioOutput* audio) { audio_ = audio; }
    Prefs& prefs();
    // The services made so far may keep the old store: they end with it, and are made again
    // from the new one on their next use.
    void setPrefs(std::unique_ptr<Prefs> prefs);

    // This session's one T, made on first use (from the session when T takes an Engine&, else
    // default-constructed) and destroyed when the
    // session ends, after its scene, the newest first. A service that still uses another when it
    // is destroyed asks for that one in its constructor, so that the other is older and outlives
    // it. Asking is an index into a table: cheap enough for every frame.
    template <class T>
    T& service();
    // Ends every service now, the newest first: the game goes on as if started again with the
    // same stored settings.
    void endServices();
    void setFrameHooks(FrameHooks* hooks) { hooks_ = hooks; }

    // The drawing target's size in pixels. A change is raised at once, before the next touch is
    // handled, so that whatever follows the screen is laid out again before a finger meets it.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 size);
    // The new size, then the one before.
    using ScreenArgs = EventArgs<Vec2, Vec2>;
    using ScreenEvent = Event<Engine, ScreenArgs>;
    ScreenEvent screenResized;

    Scene* scene() const { return scene_.get(); }
    // Replaces the current scene: the old one is unloaded, the new one started. Called from a
    // hook (during a frame or while a scene changes) it waits for the end of the frame.
    void setScene(std::unique_ptr<Scene> scene);
    void frame(float dt);

    // Destruction happens at the end of the frame (or after `delay` seconds of game time).
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component);

    // The control that has the input focus, or none: the one the keys moved to (KeyboardFocus),
    // or else the one pressed or clicked last.
    Ref<SceneObject> focusedControl;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void collectPassOrder();
    template <class Visit>
    void visitPass(Visit&& visit);
    void runPass(FramePass pass);
    void startPass();
    void replaceScene(std::unique_ptr<Scene> scene);
    void fixedSteps();
    void flushDestroyed();
    void switchSceneIfRequested();
    static std::size_t nextServiceSlot();
    template <class T>
    static std::size_t serviceSlot();

    Engine* previous_ = nullptr;
    Time time_;
    Input input_;
    TouchService touch_;
    UiPointer pointer_{*this};
    KeyboardFocus focus_{*this};
    Physics2D physics_;
    DelayedCalls delayedCalls_;
    SceneManager scenes_;
    Resources resources_;
    ImmediateGui gui_;
    RecordingAudio recordingAudio_;
    AudioOutput* audio_ = nullptr;
    std::unique_ptr<Prefs> prefs_;
    FrameHooks* hooks_ = nullptr;
    Vec2 screen_{1024, 768};
    std::unique_ptr<Scene> scene_;
    std::optional<std::unique_ptr<Scene>> pendingScene_;
    bool busy_ = false;  // in a frame or changing scenes: scene changes wait
    // The objects of the running pass, and working space to find them, kept between frames,
    // and for each frame pass the components of those objects that have its hook. They are
    // collected again only when the scene's layout has changed since the last time.
    std::vector<SceneObject*> passOrder_;
    std::array<std::vector<Component*>, FramePassCount> framePassOrders_;
    std::vector<SceneObject*> walk_;
    const Scene* passOrderScene_ = nullptr;
    std::uint64_t passOrderVersion_ = 0;
    // The scene and its enable count at the last Start pass.
    const Scene* startPassScene_ = nullptr;
    std::uint64_t startPassEnables_ = 0;
    float fixedAccumulator_ = 0;
    struct Doomed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Doomed> doomed_;
    std::vector<Doomed> dueNow_;
    bool quitRequested_ = false;
    // By service slot, and the slots in the order their services were made.
    std::vector<std::shared_ptr<void>> services_;
    std::vector<std::size_t> serviceOrder_;
};

template <class T>
std::size_t Engine::serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
}

template <class T>
T& Engine::service() {
    const std::size_t slot = serviceSlot<T>();
    if (slot >= services_.size() || !services_[slot]) {
        // The constructor may ask for other services, which may grow the table.
        std::shared_ptr<void> made;
        if constexpr (std::is_constructible_v<T, Engine&>) {
            made = std::make_shared<T>(*this);
        } else {
            made = std::make_shared<T>();
        }
        if (slot >= services_.size()) {
            services_.resize(slot + 1);
        }
        services_[slot] = std::move(made);
        serviceOrder_.push_back(slot);
    }
    return *static_cast<T*>(services_[slot].get());
}

}  // namespace tam
