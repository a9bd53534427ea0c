#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "platform/paths/PathFollower.h"

namespace tam {

// A marker of a current-flow overlay that runs along the path PathName, again and again.
// Every activation starts a new follow, forward, or backward while the level's battery stands
// reversed; SwitchDir reverses it.
class Electron : public Behaviour {
  public:
    TAM_COMPONENT(Electron)

    static constexpr float MoveSpeed = 5.0f;

    std::string PathName;
    std::shared_ptr<PathFollower> pf;

    void OnEnable() override;
    void Update() override;

    void SwitchDir();
    FollowDirection direction() const { return pf ? pf->direction() : FollowDirection::Forward; }

  private:
    static FollowDirection startDirection();

    bool reportedNoService_ = false;
};

}  // namespace tam
