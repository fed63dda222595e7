// Exact whole numbers of 128 bits, for the sums and products of 64-bit counts that outgrow 64 bits: plain C++, since
// 32-bit compilers (i386, armel, armhf) have no 128-bit integer type.
#pragma once

#include <cstdint>

// An unsigned number high * 2^64 + low; every operation is taken modulo 2^128.
struct Wide {
    uint64_t high, low;
};

// A 64-bit number as a wide one.
Wide WideOf(uint64_t v);
// a + b.
Wide WidePlus(Wide a, Wide b);
// a * b: exact for any two 64-bit factors.
Wide WideTimes(Wide a, uint64_t b);
// a / b, rounded down, with the remainder in *rest when given; b must not be 0.
Wide WideDivide(Wide a, Wide b, Wide* rest = nullptr);
// -1, 0 or 1 as a is less than, equal to or greater than b.
int WideCompare(Wide a, Wide b);
