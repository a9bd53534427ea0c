#pragma once

#include "game/app/ReleaseValues.h"

namespace tam {

enum class Shop { Google = 0, Samsung = 1, SlideMe = 2, LG = 3, Other = 4 };

// The store this release is distributed through, with the values of the release.
struct ReleaseInfo {
    Shop ShopName = Shop::Google;
    ReleaseValues values;
};

}  // namespace tam
