/*
 * Runs a small state machine that holds back one action until a sum is answered. Ask hands the
 * action to open, which keeps it in pending_ and shows the hold stage, or the lock stage while a
 * lock is running. OnUpdate times the hold and the lock, and a full hold leads to the question.
 * Choose then either takes the action out, closes the gate and runs it, or counts a wrong answer
 * and closes. The count and the start of the lock live in Tries, a service of the engine, so
 * closing the gate does not reset them.
 */
#include "game/gui/GrownUpGate.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/session/Engine.h"
#include "game/common/RandHelper.h"
#include "game/gui/ChildLookup.h"
#include "game/gui/Gui.h"
#include "platform/ads/AdsSdk.h"

namespace tam {
namespace {

constexpr const char* kWhat = "grown-up gate";

}  // namespace

Ref<GrownUpGate> GrownUpGate::Instance;

void GrownUpGate::Ask(std::function<void()> action) {
    GrownUpGate* gate = Instance.get();
    if (!gate) {
        Log::error("grown-up gate: the scene has none; what leads out of the game stays closed");
        return;
    }
    gate->open(std::move(action));
}

GrownUpGate::Tries& GrownUpGate::tries() {
    return Engine::current().service<Tries>();
}

int GrownUpGate::wrongAnswers() {
    return tries().WrongAnswers;
}

void GrownUpGate::Awake() {
    Instance = this;
    findParts();
    // The gate has a canvas of its own, which the form hosts do not scale, so it sets the scale
    // here and again on every resize.
    Gui::scaleCanvasOf(object(), Gui::GetScaleFactor());
    screenResized_ =
        Engine::current().screenResized.subscribe([this](Engine&, const Engine::ScreenArgs&) {
            Gui::scaleCanvasOf(object(), Gui::GetScaleFactor());
        });
    // The ads SDK sits below the game and cannot know the gate: it asks through this check
    // before a banner tap opens a house card.
    AdsSdk::instance().setGrownUpCheck(&GrownUpGate::Ask);
    object().setActive(false);
}

void GrownUpGate::findParts() {
    const SceneObject& gate = object();
    holdStage_ = gate.findChild("holdStage");
    questionStage_ = gate.findChild("questionStage");
    lockStage_ = gate.findChild("lockStage");
    if (!holdStage_ || !questionStage_ || !lockStage_) {
        Log::error("grown-up gate: \"" + gate.path() +
                   "\" lacks holdStage, questionStage or lockStage; it never lets anything pass");
        return;
    }
    holdButton_ = requiredChild<Button>(*holdStage_, "hold", kWhat);
    if (Button* hold = holdButton_.get()) {
        // A press let go before its time holds nothing: the ring starts again from hidden.
        clicks_[Answers + 1] =
            hold->Clicked.subscribe([this](Button&, const NoArgs&) { holdingSince_.reset(); });
    }
    holdRing_ = holdStage_->findChild("ring");
    lockRing_ = lockStage_->findChild("ring");
    sum_ = requiredChild<UiText>(*questionStage_, "sum", kWhat);
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        AnswerButton& answer = answers_[i];
        answer.button = requiredChild<Button>(*questionStage_, "answer" + std::to_string(i), kWhat);
        if (Button* button = answer.button.get()) {
            answer.number = requiredChild<UiText>(button->object(), "number", kWhat);
            // Copied into the handler by value, because the loop counter is gone by the time a
            // button is clicked.
            const int index = static_cast<int>(i);
            // The handlers share one array: places 0 to 2 belong to the answers, 3 to the close
            // button and 4 to the hold button.
            clicks_[i] =
                button->Clicked.subscribe([this, index](Button&, const NoArgs&) { Choose(index); });
        }
    }
    if (Button* close = requiredChild<Button>(gate, "close", kWhat)) {
        clicks_[Answers] = close->Clicked.subscribe([this](Button&, const NoArgs&) { Hide(); });
    }
}

void GrownUpGate::open(std::function<void()> action) {
    // One question at a time: a second press behind the open gate changes nothing.
    if (Visible() || !holdStage_) {
        return;
    }
    pending_ = std::move(action);
    Show();
    showStage(lockRunning() ? Stage::Locked : Stage::Hold);
    Log::info("grown-up gate: opened");
}

void GrownUpGate::Hide() {
    // Choose empties pending_ before it closes the gate after a right answer, so this is logged
    // only when the action is dropped.
    if (pending_) {
        Log::info("grown-up gate: closed, nothing done");
    }
    pending_ = nullptr;
    holdingSince_.reset();
    BaseForm::Hide();
}

void GrownUpGate::showStage(Stage stage) {
    stage_ = stage;
    holdStage_->setActive(stage == Stage::Hold);
    questionStage_->setActive(stage == Stage::Question);
    lockStage_->setActive(stage == Stage::Locked);
    holdingSince_.reset();
    keyPressedHere_ = false;
    // keysHold ignores a key that goes down in this very frame. If Enter opens the gate in frame
    // 200, it is still held in 201 but no longer newly pressed, so it has to be let go and pressed
    // again.
    stageShownAt_ = Engine::current().time().frameCount;
    setRingScale(holdRing_.get(), RingHidden);
    // The keys start on the hold button; on the question on nothing, so that the Enter of the
    // hold picks no answer.
    Engine::current().focus().focus(stage == Stage::Hold && holdButton_ ? &holdButton_->object()
                                                                        : nullptr);
    if (stage == Stage::Question) {
        newQuestion();
    }
}

void GrownUpGate::newQuestion() {
    // The ranges rely on GetRandomInt(n) giving 0 to n - 1: both numbers are then 1 to 9 and the
    // sum is 2 to 18.
    first_ = 1 + RandHelper::GetRandomInt(9);
    second_ = 1 + RandHelper::GetRandomInt(9);
    // For 4 + 3 the right answer is 7, the lower wrong one 4 to 6 and the higher one 8 to 10. For
    // 1 + 1 the lower one is held at 1, so the three values always differ and none is below 1.
    const int right = rightAnswer();
    // Two wrong answers close to the right one, so the size of a number gives nothing away.
    const int below = std::max(1, right - 1 - RandHelper::GetRandomInt(3));
    const int above = right + 1 + RandHelper::GetRandomInt(3);
    const auto rightPlace = static_cast<std::size_t>(RandHelper::GetRandomInt(Answers));
    const int others[] = {below, above};
    // The wrong answers fill the places left over, in order. With 7 right and 5 and 9 wrong, place
    // 1 gives 5, 7, 9 and place 0 gives 7, 5, 9. rightPlace has to be one of the three places, or
    // a third wrong answer would be read past the end of others.
    for (std::size_t i = 0, other = 0; i < answerValues_.size(); ++i) {
        answerValues_[i] = i == rightPlace ? right : others[other++];
    }
    if (UiText* sum = sum_.get()) {
        sum->text = std::to_string(first_) + " + " + std::to_string(second_) + " = ?";
    }
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        if (UiText* number = answers_[i].number.get()) {
            number->text = std::to_string(answerValues_[i]);
        }
    }
}

void GrownUpGate::OnUpdate() {
    BaseForm::OnUpdate();
    if (!Visible() || !holdStage_) {
        return;
    }
    switch (stage_) {
        case Stage::Hold:
            updateHold();
            break;
        // The question needs no work per frame; it waits for a click to call Choose.
        case Stage::Question:
            break;
        case Stage::Locked:
            updateLock();
            break;
    }
}

void GrownUpGate::updateHold() {
    Engine& engine = Engine::current();
    const Button* hold = holdButton_.get();
    const bool held = (hold && engine.pointer().holdsControl(*hold)) || keysHold();
    // Letting go at any moment loses the whole hold; the next press counts from zero.
    if (!held) {
        holdingSince_.reset();
        setRingScale(holdRing_.get(), RingHidden);
        return;
    }
    if (!holdingSince_) {
        holdingSince_.emplace();
    }
    const double heldFor = holdingSince_->TotalSeconds();
    // Capped at 1 so that a long frame cannot draw the ring beyond its full size. After 1.5 of the
    // 3 seconds done is 0.5 and the scale 0.55 + 0.45 * 0.5 = 0.775.
    const float done = static_cast<float>(std::min(1.0, heldFor / HoldSeconds));
    setRingScale(holdRing_.get(), RingHidden + (1 - RingHidden) * done);
    if (heldFor >= HoldSeconds) {
        showStage(Stage::Question);
    }
}

// Space or Enter, pressed since the gate opened and held, while the keys' focus is on the hold
// button.
bool GrownUpGate::keysHold() {
    Engine& engine = Engine::current();
    const Input& keys = engine.input();
    const Button* hold = holdButton_.get();
    // Moving the focus away drops the hold, and coming back with the key still down does not
    // resume it.
    if (!hold || engine.focus().focused() != &hold->object()) {
        keyPressedHere_ = false;
        return false;
    }
    if ((keys.getKeyDown(Key::Space) || keys.getKeyDown(Key::Enter)) &&
        engine.time().frameCount != stageShownAt_) {
        keyPressedHere_ = true;
    }
    if (!keys.getKey(Key::Space) && !keys.getKey(Key::Enter)) {
        keyPressedHere_ = false;
    }
    return keyPressedHere_;
}

void GrownUpGate::updateLock() {
    // This test also guarantees that LockedSince holds a value when it is read below.
    if (!lockRunning()) {
        showStage(Stage::Hold);
        return;
    }
    // The share of the lock still to run: after 15 of 30 seconds it is 0.5, which puts the ring at
    // 0.775, halfway between full size and RingAtLock.
    const double left = 1 - (Clock::current().seconds() - *tries().LockedSince) / LockSeconds;
    setRingScale(lockRing_.get(), RingAtLock + (1 - RingAtLock) * static_cast<float>(left));
}

// A lock that has run out keeps its start time; it is the elapsed time, not an emptied value, that
// opens the gate again.
bool GrownUpGate::lockRunning() const {
    const std::optional<double>& lockedSince = tries().LockedSince;
    return lockedSince && Clock::current().seconds() - *lockedSince < LockSeconds;
}

void GrownUpGate::setRingScale(SceneObject* ring, float scale) {
    if (ring) {
        ring->node().localScale = {scale, scale, 1};
    }
}

void GrownUpGate::Choose(int index) {
    if (!Visible() || stage_ != Stage::Question || index < 0 || index >= Answers) {
        return;
    }
    if (answerValues_[static_cast<std::size_t>(index)] == rightAnswer()) {
        Log::info("grown-up gate: passed");
        tries().WrongAnswers = 0;
        // Moved to a local first, because Hide empties pending_. The action runs last, when the
        // gate has already cleared its own state.
        std::function<void()> action = std::move(pending_);
        pending_ = nullptr;
        Hide();
        if (action) {
            action();
        }
        return;
    }
    Tries& tried = tries();
    // Each wrong answer closes the gate, so the count grows over several openings; only a right
    // answer or the lock sets it back to 0.
    ++tried.WrongAnswers;
    Log::info("grown-up gate: wrong answer " + std::to_string(tried.WrongAnswers) + " of " +
              std::to_string(WrongAnswersBeforeLock));
    if (tried.WrongAnswers >= WrongAnswersBeforeLock) {
        // Starting from 0 gives three new tries once the lock has run out.
        tried.WrongAnswers = 0;
        tried.LockedSince = Clock::current().seconds();
        Log::info("grown-up gate: locked for " + std::to_string(static_cast<int>(LockSeconds)) +
                  " seconds");
    }
    Hide();
}

}  // namespace tam
