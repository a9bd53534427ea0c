#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/ui/FocusProvider.h"
#include "game/common/KeysFinger.h"

namespace tam {

class Collider2D;
class DragDropManager;
class HighlightManager;

// Play with the keys alone. The pieces of the board, the switches' levers and the rotate button
// are stops of the keyboard focus. Enter or Space on a piece takes it; the arrows (or Tab) then
// carry it from slot to slot, and Enter drops it; while it is carried the back key only puts it
// back where it was. Enter or Space on a lever or the rotate button taps it.
//
// The keys move the piece with a finger of their own (KeysFinger), so a carried piece lights its
// slot's marker, snaps, misses and glides home exactly as under a finger. A piece the keys cannot
// take at once (a finger already drags one, something lies over it) stays where it is. Whatever
// comes over the board while a piece is carried (a form opens) puts the piece back first; the
// keys' finger never stays down when the scene goes.
class KeyboardPlay : public Behaviour, public FocusProvider {
  public:
    TAM_COMPONENT(KeyboardPlay)

    // How far an arrow moves a knob along its track, in world units.
    static constexpr float KnobStep = 0.25f;

    bool Carrying() const { return finger_.carried() != nullptr; }
    SceneObject* CarriedPiece() const { return finger_.carried(); }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void appendFocusStops(std::vector<SceneObject*>& stops) override;
    void activateFocusStop(SceneObject& stop, Key key) override;
    bool holdsKeys() const override { return Carrying(); }
    void focusMovedTo(SceneObject& stop) override;
    bool steer(Vec2 direction) override;
    void putBack() override;

  private:
    void collect();
    DragDropManager* managerOf(const SceneObject& piece) const;
    bool anyDrag() const;
    void take(SceneObject& piece, DragDropManager& manager);
    // The ring goes with the piece the finger let go, into its slot or home.
    void focusOn(SceneObject* piece);

    bool collected_ = false;
    std::vector<Ref<DragDropManager>> managers_;
    Ref<HighlightManager> pairing_;
    std::vector<Ref<SceneObject>> slots_;
    std::vector<Ref<Collider2D>> buttons_;  // the levers' and rotate buttons' colliders
    Ref<DragDropManager> carrier_;
    bool slotted_ = false;  // the carried piece has slots to go to
    KeysFinger finger_;
};

}  // namespace tam
