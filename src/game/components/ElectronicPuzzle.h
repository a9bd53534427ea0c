#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/dragsnap/Puzzle.h"

namespace tam {

class Sprite;

// A circuit component on the board: a piece that counts as plugged in while it sits in a slot,
// shows its "on" picture while its loop is closed, and shows its voltage arrow and label while
// it is plugged in, its loop is closed and the advanced information is on. The level controller
// decides every frame whether the loop is closed and hands over the advanced-information flag;
// the component only shows them.
class ElectronicPuzzle : public Puzzle {
  public:
    TAM_COMPONENT(ElectronicPuzzle)

    // Written by the level controller every frame.
    bool LoopIsClosed = false;
    // The level's advanced-information flag, handed over by the level controller every frame;
    // off while no controller runs the level.
    bool ShowAdvInfo = false;

  private:
    // What the component shows: its marks, and its "on" or "off" picture.
    struct Shown {
        bool marks = false;
        bool lit = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    // What the last frame showed. Nothing but the component writes its marks' activity or its
    // picture, so a frame in which neither changes need not touch them: on a large board most
    // pieces are steady, and their marks and sprites then stay out of the frame's memory. Kept
    // beside the two flags above, which the frame reads too, so that a steady frame reads one
    // stretch of the component.
    std::optional<Shown> shown_;

  public:
    // The picture the sprite showed at set-up (the "off" picture), empty for none.
    std::string sprite;
    // The picture shown while the loop is closed; empty keeps the "off" picture.
    std::string spriteOn;
    // The direct children "voltage_arrow" and "voltage_desc", when the component has them.
    Ref<SceneObject> voltArrow;
    Ref<SceneObject> voltDesc;
    Ref<Sprite> sr;

    virtual bool PluggedIn() const { return static_cast<bool>(SnappedTo); }
    // Plugged into a closed loop: what shows a piece lit, a lamp glowing, a buzzer buzzing. A
    // piece lying beside the board stays dark even while the rest of its loop is closed.
    bool CarriesCurrent() const { return PluggedIn() && LoopIsClosed; }
    // The battery was reversed: the voltage arrow turns over.
    void OnBatteryRotated();
    // Turns a voltage arrow (none: nothing) over by half a turn about its x axis, kept within
    // half a turn either way, so that two reversals give the starting angle back.
    static void turnArrowOver(SceneObject* arrow);

    void Start() override;
    void Update() override;

  protected:
    // Whether the voltage arrow and label show this frame; decided once, so that each flag is
    // written once a frame and a steady frame changes none.
    virtual bool voltageMarksShown() const;
    // Shows the piece lit or dark: its "on" or "off" picture. Called when that changes, and on
    // the first frame.
    virtual void showLit(bool lit);

  private:
    void show(Shown wanted);
    void showVoltageMarks(bool shown);
};

// The components of a level or of one loop, in the level controller's order.
using ElectronicPuzzleList = std::vector<Ref<ElectronicPuzzle>>;

}  // namespace tam
