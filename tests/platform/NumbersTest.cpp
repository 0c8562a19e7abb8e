/*
 * Checks the numeric helpers against rounding and overflow cases. Truncation goes toward zero,
 * saturates at the int bounds and maps NaN to zero. Rounding adds one half before truncating, and
 * addition and subtraction clamp at the limits instead of wrapping.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <limits>

TEST(NumbersTest, TruncToIntTruncatesTowardZeroAndSaturates) {
    struct Row {
        const char* name;
        double value;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 2147483648.0 is one more than the largest int, so it must clamp to the maximum rather than
    // wrap to the minimum. Infinities saturate like the huge values.
    const Row rows[] = {
        {"positive fraction", 10.9, 10},
        {"negative fraction", -10.9, -10},
        {"huge", 1e300, std::numeric_limits<int>::max()},
        {"huge negative", -1e300, std::numeric_limits<int>::min()},
        {"infinity", inf, std::numeric_limits<int>::max()},
        {"minus infinity", -inf, std::numeric_limits<int>::min()},
        {"nan", std::numeric_limits<double>::quiet_NaN(), 0},
        {"just past int max", 2147483648.0, std::numeric_limits<int>::max()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TruncToInt(row.value), row.expected);
    }
}

TEST(NumbersTest, RoundToIntAddsHalfThenTruncates) {
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(2.49), 2);
    EXPECT_EQ(RoundToInt(-3.7), -3); // (int)(-3.2)
    // Both sums would leave the int range by 5, so they must stay at the bound they started from.
    EXPECT_EQ(SaturatedAdd(std::numeric_limits<int>::max(), 5), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturatedSub(std::numeric_limits<int>::min(), 5), std::numeric_limits<int>::min());
}
