#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace tam {

class PathProps;
class PathBase;
class SceneObject;

// Moves its object along one of the motion paths, a step per physics step. `path` names it:
// "circle", "wave", "triangle", "approach" (toward `target`), "segments" (the displacements
// of `segments`, `segmentStep` per cent at a time) or "combined" (a circle whose centre is
// drawn toward `target`).
class PathMover : public Behaviour {
  public:
    TAM_COMPONENT(PathMover)

    std::string path = "circle";
    float Speed = 0.05f;
    float TimeOffset = 0;
    float Size = 0.05f;  // the circle's radius, the wave's or the zigzag's amplitude
    Ref<SceneObject> target;
    std::vector<Vec2> segments;
    float segmentStep = 5;
    bool loop = true;
    int firstMoveSleepSegmentsCount = 0;

    int steps() const { return steps_; }

    PathMover();
    ~PathMover() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    // The combined path's pull toward its target, as a share of the circle's speed.
    static constexpr float ApproachShare = 0.2f;

    std::unique_ptr<PathBase> makePath();
    std::unique_ptr<PathBase> circle(float radius) const;
    std::unique_ptr<PathBase> approach(float speed);
    std::unique_ptr<PathProps> makeSegments() const;

    std::unique_ptr<PathBase> parametric_;
    std::unique_ptr<PathProps> segmented_;
    int steps_ = 0;
};

}  // namespace tam
