/*
 * Checks the seeded generator for repeatable sequences, range limits, points in the unit sphere
 * and shuffling. Fixed seeds make the statistical checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/core/Random.h"

using namespace hideout;

TEST(RandomNumbers, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 20; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

TEST(RandomNumbers, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int Min, Max, Expected;
    };
    Random r(7);
    // An empty or reversed range yields its lower bound: (5, 5) gives 5 and (9, 3) gives 9.
    for (Case c : {Case{5, 5, 5}, Case{9, 3, 9}, Case{-2, -1, -2}, Case{0, 1, 0}}) {
        for (int i = 0; i < 50; ++i) EXPECT_EQ(r.Range(c.Min, c.Max), c.Expected) << c.Min << ".." << c.Max;
    }
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 4000; ++i) {
        const int v = r.Range(0, 4);
        // ASSERT leaves the test before a bad value can index outside the vector below.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++seen[static_cast<size_t>(v)];
    }
    for (int n : seen) EXPECT_GT(n, 800);  // roughly uniform
}

TEST(RandomNumbers, FloatRangeStaysWithinBothEnds) {
    Random r(3);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-1.f, 1.f);
        ASSERT_GE(v, -1.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 10 of the 20000 draws should fall in the last 0.001 at each end.
    EXPECT_LT(lo, -0.999f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
}

TEST(RandomNumbers, InsideUnitSphereAndShuffle) {
    Random r(5);
    for (int i = 0; i < 500; ++i) EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.f + 1e-6f);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    auto shuffled = v;
    r.Shuffle(shuffled);
    EXPECT_NE(shuffled, v);
    std::sort(shuffled.begin(), shuffled.end());
    // Sorting restores the original, so no element was lost or duplicated.
    EXPECT_EQ(shuffled, v);
}
