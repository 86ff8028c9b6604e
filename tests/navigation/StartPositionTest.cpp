/*
 * Checks that roundedQuotient rounds to the nearest whole number with halves going to the even
 * one: 3/6 is 0.5 and gives 0, 9/6 gives 2, 15/6 is 2.5 and gives 2, and 21/6 gives 4.
 */
#include "navigation/StartPosition.h"

#include <gtest/gtest.h>

TEST(StartPosition, FractionsGoToTheNearestWholeNumberAndHalvesToTheEven)
{
    struct Row {
        qint64 numerator, denominator, whole;
    };
    const Row rows[] = {
        {0, 6, 0},  {3, 6, 0},  {9, 6, 2},   {15, 6, 2},  {21, 6, 4},   {7, 6, 1},
        {11, 6, 2}, {10, 6, 2}, {300, 6, 50}, {8, 3, 3},  {65000 * 5, 6, 54167},
    };
    for (const Row& r : rows)
        EXPECT_EQ(roundedQuotient(r.numerator, r.denominator), r.whole) << r.numerator << "/" << r.denominator;
}
