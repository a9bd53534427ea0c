#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace tam {

float CanvasScaler::factor(Vec2 screen) const {
    if (scaleFactor > 0) {
        return scaleFactor;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1;
    }
    // A logarithmic blend, so that a wide and a tall screen are treated alike.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

}  // namespace tam
