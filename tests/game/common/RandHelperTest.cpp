/*
 * Draws 2000 times and checks that integers stay below their limit, that limits of 1 or less give
 * 0, and that doubles stay below 1.
 */
#include "game/common/RandHelper.h"

#include <gtest/gtest.h>

namespace tam {
namespace {

TEST(RandHelper, DrawsStayInTheirRanges) {
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(RandHelper::GetRandomInt(1), 0);
        EXPECT_EQ(RandHelper::GetRandomInt(0), 0);
        EXPECT_EQ(RandHelper::GetRandomInt(-4), 0);
        const int three = RandHelper::GetRandomInt(3);
        ASSERT_TRUE(three >= 0 && three < 3);
        sawTop = sawTop || three == 2;
        const double unit = RandHelper::GetRandomDouble();
        ASSERT_TRUE(unit >= 0 && unit < 1);
    }
    // Even draws would miss 2 every time with a chance of (2/3)^2000, practically never.
    EXPECT_TRUE(sawTop);
}

}  // namespace
}  // namespace tam
