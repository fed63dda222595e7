// Wide numbers: sums, products and quotients that outgrow 64 bits, exact on every architecture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/wide.h"

namespace {

const uint64_t kMax = ~uint64_t(0);

::testing::AssertionResult Same(Wide got, Wide want)
{
    if (WideCompare(got, want) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << std::hex << got.high << ":" << got.low << ", want " << want.high
                                         << ":" << want.low;
}

}  // namespace

// Figures worked by hand, so that a compiler without a 128-bit type still checks the carries and the borrows.
TEST(Wide, CarriesBorrowsAndTheTopBitWorkedByHand)
{
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1.
    EXPECT_TRUE(Same(WideTimes(WideOf(kMax), kMax), Wide{ kMax - 1, 1 }));
    EXPECT_TRUE(Same(WidePlus(WideOf(kMax), WideOf(1)), Wide{ 1, 0 }));
    EXPECT_TRUE(Same(WidePlus(Wide{ kMax, kMax }, WideOf(1)), Wide{ 0, 0 })) << "modulo 2^128";
    EXPECT_TRUE(Same(WideTimes(Wide{ 3, 5 }, 7), Wide{ 21, 35 }));

    Wide rest;
    // 2^128 - 1 = (2^64 + 1)(2^64 - 1).
    EXPECT_TRUE(Same(WideDivide(Wide{ kMax, kMax }, Wide{ 1, 1 }, &rest), WideOf(kMax)));
    EXPECT_TRUE(Same(rest, WideOf(0)));
    // A divisor with its top bit set: the remainder's shift carries out of 128 bits.
    Wide top{ uint64_t(1) << 63, 1 };
    EXPECT_TRUE(Same(WideDivide(Wide{ kMax, kMax }, top, &rest), WideOf(1)));
    EXPECT_TRUE(Same(rest, Wide{ kMax >> 1, kMax - 1 }));
    EXPECT_TRUE(Same(WideDivide(WideOf(41), WideOf(42), &rest), WideOf(0)));
    EXPECT_TRUE(Same(rest, WideOf(41)));
    EXPECT_TRUE(Same(WideDivide(Wide{ 7, 0 }, WideOf(2)), Wide{ 3, uint64_t(1) << 63 }));

    EXPECT_EQ(WideCompare(Wide{ 1, 0 }, WideOf(kMax)), 1) << "the high half first";
    EXPECT_EQ(WideCompare(Wide{ 2, 3 }, Wide{ 2, 4 }), -1);
    EXPECT_EQ(WideCompare(Wide{ 2, 4 }, Wide{ 2, 4 }), 0);
}

#ifdef __SIZEOF_INT128__
// Where the compiler has a 128-bit type, every operation agrees with it on numbers of every size.
TEST(Wide, AgreesWithTheCompilersOwn128BitType)
{
    using U = unsigned __int128;
    auto wide = [](U v) { return Wide{ uint64_t(v >> 64), uint64_t(v) }; };
    srand(20261221);
    auto random64 = [](int bits) {
        uint64_t v = 0;
        for (int i = 0; i < 4; i++)
            v = (v << 16) ^ uint64_t(rand() & 0xffff);
        return bits >= 64 ? v : v & ((uint64_t(1) << bits) - 1);
    };
    for (int i = 0; i < 20000; i++) {
        // Sizes from a few bits to full: the edges of each half are where carries go wrong.
        U a = (U(random64(rand() % 65)) << 64) | random64(rand() % 65);
        U b = (U(random64(rand() % 65)) << 64) | random64(rand() % 65);
        if (i % 3 == 0)
            b >>= 64;
        uint64_t m = random64(rand() % 65);
        SCOPED_TRACE(i);
        ASSERT_TRUE(Same(WidePlus(wide(a), wide(b)), wide(a + b)));
        ASSERT_TRUE(Same(WideTimes(wide(a), m), wide(a * m)));
        ASSERT_EQ(WideCompare(wide(a), wide(b)), a < b ? -1 : a > b ? 1 : 0);
        if (b != 0) {
            Wide rest;
            ASSERT_TRUE(Same(WideDivide(wide(a), wide(b), &rest), wide(a / b)));
            ASSERT_TRUE(Same(rest, wide(a % b)));
        }
    }
}
#endif
