#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace tam::test {

// A behaviour that writes every hook it receives into a shared journal as "label.Hook" (the
// label defaults to the object's name) and runs an optional action after writing it.
class HookRecorder : public Behaviour {
  public:
    HookRecorder() = default;
    HookRecorder(std::vector<std::string>& journal, std::string label = "")
        : journal_(&journal), label_(std::move(label)) {}

    TAM_COMPONENT(HookRecorder)

    // Runs `action` each time `hook` ("Awake", "Update", "Ping", …) is received.
    HookRecorder& on(const std::string& hook, std::function<void()> action) {
        actions_[hook] = std::move(action);
        return *this;
    }

    void Awake() override { record("Awake"); }
    void OnEnable() override { record("OnEnable"); }
    void Start() override { record("Start"); }
    void Update() override { record("Update"); }
    void FixedUpdate() override { record("FixedUpdate"); }
    void OnGUI() override { record("OnGUI"); }
    void OnDisable() override { record("OnDisable"); }
    void OnDestroy() override { record("OnDestroy"); }
    // A registered operation, for delayed calls and bindings.
    void Ping() { record("Ping"); }
    void Pong() { record("Pong"); }

    // Hooks that are not written to the journal (FixedUpdate and OnGUI come every frame).
    std::vector<std::string> ignored{"FixedUpdate", "OnGUI"};

    static void registerType();

  private:
    void record(const std::string& hook) {
        if (journal_ && std::find(ignored.begin(), ignored.end(), hook) == ignored.end()) {
            journal_->push_back((label_.empty() ? object().name() : label_) + "." + hook);
        }
        if (auto it = actions_.find(hook); it != actions_.end()) {
            it->second();
        }
    }

    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
    std::map<std::string, std::function<void()>> actions_;
};

}  // namespace tam::test
