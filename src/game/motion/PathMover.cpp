/*
 * Builds a step generator from the path's name in Start and adds one of its steps to the object's
 * position in each FixedUpdate. Parametric paths and segment paths have unrelated base classes, so
 * each kind has its own pointer and at most one of them is filled.
 */
#include "game/motion/PathMover.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/motion/AttackPath.h"
#include "game/motion/CirclePath.h"
#include "game/motion/CombinedPath.h"
#include "game/motion/PathSegmentContainer.h"
#include "game/motion/TrianglePath.h"
#include "game/motion/WavePath.h"

namespace tam {

PathMover::PathMover() = default;
// Defined here because the header only forward-declares PathBase and PathProps, and unique_ptr
// needs the complete types to delete them.
PathMover::~PathMover() = default;

// Returns null for an unknown name, which Start reports. "segments" never gets here, as Start
// handles it first.
std::unique_ptr<PathBase> PathMover::makePath() {
    std::unique_ptr<PathBase> made;
    if (path == "circle") {
        made = circle(Size);
    } else if (path == "wave") {
        auto wave = std::make_unique<WavePath>();
        wave->Amplitude = Size;
        made = std::move(wave);
    } else if (path == "triangle") {
        auto zigzag = std::make_unique<TrianglePath>();
        zigzag->Amplitude = Size;
        made = std::move(zigzag);
    } else if (path == "approach") {
        made = approach(Speed);
    } else if (path == "combined") {
        // Round and round, while the round itself is drawn toward the target.
        auto combined = std::make_unique<CombinedPath>();
        combined->Paths.push_back(circle(Size));
        // The pull is a fifth of the circle's speed: a Speed of 0.05 gives 0.01.
        combined->Paths.push_back(approach(Speed * ApproachShare));
        for (const auto& part : combined->Paths) {
            part->SetTimeOffset(TimeOffset);
        }
        // Returns before the shared SetSpeed below, since each part already has its own speed and
        // offset.
        return combined;
    } else {
        return nullptr;
    }
    made->SetSpeed(Speed);
    made->SetTimeOffset(TimeOffset);
    return made;
}

std::unique_ptr<PathBase> PathMover::circle(float radius) const {
    auto made = std::make_unique<CirclePath>();
    made->Radius = radius;
    made->SetSpeed(Speed);
    return made;
}

std::unique_ptr<PathBase> PathMover::approach(float speed) {
    auto made = std::make_unique<AttackPath>();
    made->Hero = target;
    made->Me = &object();
    made->SetSpeed(speed);
    return made;
}

std::unique_ptr<PathProps> PathMover::makeSegments() const {
    auto container = std::make_unique<PathSegmentContainer>();
    for (const Vec2 displacement : segments) {
        container->segments.emplace_back(displacement, segmentStep);
    }
    container->loop = loop;
    container->firstMoveSleepSegmentsCount = firstMoveSleepSegmentsCount;
    return container;
}

void PathMover::Start() {
    if (path == "segments") {
        segmented_ = makeSegments();
        // Reset has to come before the first step, because a segment works out its sub-step there.
        segmented_->Reset();
        return;
    }
    parametric_ = makePath();
    if (parametric_) {
        parametric_->Reset();
    } else {
        Log::error("PathMover " + object().path() + ": no path named \"" + path + "\"");
    }
}

void PathMover::FixedUpdate() {
    Vec2 step;
    if (parametric_) {
        step = parametric_->GetNextStep();
    } else if (segmented_) {
        step = segmented_->GetNextStep();
    } else {
        // Without a path the object stays put and the step is not counted.
        return;
    }
    ++steps_;
    Node& n = node();
    n.setPosition(n.position() + Vec3(step));
}

}  // namespace tam
