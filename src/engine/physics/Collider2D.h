#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace tam {

// A 2D shape the point query and overlaps find. It joins the physics world while it is
// enabled on an active object.
class Collider2D : public Behaviour {
  public:
    static constexpr std::string_view TypeName = "Collider2D";

    Vec2 offset;
    bool isTrigger = false;

    virtual bool containsPoint(Vec2 world) const = 0;
    virtual bool overlapsCircle(Vec2 centre, float radius) const = 0;
    // World-space extent, for view tests.
    struct Bounds {
        Vec2 min;
        Vec2 max;
    };
    virtual Bounds bounds() const = 0;
    float depth() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Vec2 worldCentre() const;
};

}  // namespace tam
