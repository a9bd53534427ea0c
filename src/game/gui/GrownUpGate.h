#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TimeTracker.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/gui/BaseForm.h"

namespace tam {

// The check a grown-up passes before anything leads out of the game (a store page, the share
// text, the log and the test banner, a house card from the banner). First the round button is
// held for three seconds while a ring grows round it (or, with the keys' focus on it, Space or
// Enter pressed there and held); then a sum of two digits is answered from three big answers
// (tap, or the keys' focus moved to an answer and Enter). The right answer closes the gate and
// lets the action go ahead; a wrong one, the close button or the back key closes it and nothing
// happens. Three wrong answers lock the gate for 30 seconds
// in this run: a ring round the lock shrinks as the time runs out.
//
// The gate is a form of its own prefab (grown_up_gate) with its own canvas above every other
// one, the house card included. The gate created last is the Instance.
class GrownUpGate : public BaseForm {
  public:
    TAM_COMPONENT(GrownUpGate)

    static constexpr double HoldSeconds = 3;
    static constexpr int WrongAnswersBeforeLock = 3;
    static constexpr double LockSeconds = 30;
    static constexpr int Answers = 3;
    // The ring round the held button grows from hidden behind it to its full size; the lock's
    // ring shrinks from its full size to the lock.
    static constexpr float RingHidden = 0.55f;
    static constexpr float RingAtLock = 0.55f;

    enum class Stage { Hold, Question, Locked };

    static Ref<GrownUpGate> Instance;

    // Opens the gate of the scene; `action` runs once a grown-up passed it. Without a gate in
    // the scene nothing runs (an error line): no way out of the game is left unguarded.
    static void Ask(std::function<void()> action);
    // Wrong answers and the lock are kept for the whole session, across its scenes.
    static int wrongAnswers();

    Stage stage() const { return stage_; }
    int rightAnswer() const { return first_ + second_; }
    int answerValue(int index) const { return answerValues_[static_cast<std::size_t>(index)]; }

    void Awake() override;
    void OnUpdate() override;
    void Hide() override;
    bool closesOnBack() const override { return true; }

    // What the answer buttons do, also for the keyboard.
    void Choose(int index);

  private:
    struct AnswerButton {
        Ref<Button> button;
        Ref<UiText> number;
    };

    void open(std::function<void()> action);
    void findParts();
    void showStage(Stage stage);
    void newQuestion();
    void updateHold();
    bool keysHold();
    void updateLock();
    bool lockRunning() const;
    void setRingScale(SceneObject* ring, float scale);

    struct Tries {
        int WrongAnswers = 0;
        std::optional<double> LockedSince;
    };
    static Tries& tries();

    Ref<SceneObject> holdStage_;
    Ref<SceneObject> questionStage_;
    Ref<SceneObject> lockStage_;
    Ref<Button> holdButton_;
    Ref<SceneObject> holdRing_;
    Ref<SceneObject> lockRing_;
    Ref<UiText> sum_;
    std::array<AnswerButton, Answers> answers_;
    std::array<int, Answers> answerValues_{};
    std::function<void()> pending_;
    Stage stage_ = Stage::Hold;
    int first_ = 0;
    int second_ = 0;
    std::optional<TimeTracker> holdingSince_;
    // A key held down from before the stage showed (the Enter that opened the gate) holds
    // nothing: only one pressed in a later frame does.
    bool keyPressedHere_ = false;
    std::int64_t stageShownAt_ = 0;
    std::array<Subscription, Answers + 2> clicks_;
    Subscription screenResized_;
};

}  // namespace tam
