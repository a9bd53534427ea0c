/*
 * Queues the answers to game service requests and keeps reached achievements in a small store of
 * their own. Requests put a call in pending_ and make sure the current scene has a host, whose
 * Update then runs the queue through deliverPending. The screen is requested by a flag that the
 * same host watches.
 */
#include "platform/gameservice/LocalGameService.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"
#include "platform/gameservice/GameServiceHost.h"

namespace tam {

LocalGameService& LocalGameService::instance() {
    return Engine::current().service<LocalGameService>();
}

void LocalGameService::setAchievements(std::vector<Achievement> achievements) {
    achievements_ = std::move(achievements);
}

Prefs& LocalGameService::store() {
    if (!store_) {
        // Beside the stored settings; a run that keeps its settings in memory keeps these too.
        const std::string settings = Engine::current().prefs().filePath();
        const std::string file =
            settings.empty()
                ? std::string()
                : (std::filesystem::path(settings).parent_path() / "achievements.json").string();
        store_ = std::make_unique<Prefs>(file);
    }
    return *store_;
}

void LocalGameService::post(std::function<void()> call) {
    pending_.push_back(std::move(call));
    attachToCurrentScene();
}

// A host belongs to one scene, so the first request after a scene change makes a new one. With no
// scene, queued calls wait until a later request finds one.
void LocalGameService::attachToCurrentScene() {
    Scene* scene = Engine::exists() ? Engine::current().scene() : nullptr;
    if (!scene || (host_ && host_->object().scene() == scene)) {
        return;
    }
    host_ = &scene->create("GameService").addComponent<GameServiceHost>();
}

void LocalGameService::authenticate(Answer answer) {
    post([answer = std::move(answer)] { answer(true); });
}

void LocalGameService::reportProgress(const std::string& id, double percent, Answer answer) {
    const bool known = std::any_of(achievements_.begin(), achievements_.end(),
                                   [&id](const Achievement& a) { return a.id == id; });
    // A known achievement at 99.5 percent is answered true but stores nothing; at 100 it is stored
    // as 1, the value reached() looks for.
    if (known && percent >= 100) {
        store().setInt(id, 1);
    }
    post([answer = std::move(answer), known] { answer(known); });
}

bool LocalGameService::reached(const std::string& id) {
    return store().getInt(id, 0) == 1;
}

void LocalGameService::showAchievements() {
    screenShown_ = true;
    attachToCurrentScene();
}

void LocalGameService::deliverPending() {
    // The swap lets a callback post again without changing the list being walked; its new call
    // waits for the next delivery.
    delivering_.swap(pending_);
    for (auto& call : delivering_) {
        call();
    }
    delivering_.clear();
}

}  // namespace tam
