// Wide numbers from two 64-bit halves: products from 32-bit pieces, quotients one bit at a time.
#include "base/wide.h"

Wide WideOf(uint64_t v)
{
    return Wide{ 0, v };
}

Wide WidePlus(Wide a, Wide b)
{
    uint64_t low = a.low + b.low;
    return Wide{ a.high + b.high + (low < a.low ? 1 : 0), low };
}

// The full 128-bit product of two 64-bit numbers, from the four products of their 32-bit halves.
static Wide Product(uint64_t a, uint64_t b)
{
    uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column's sum fits: at most (2^32 - 1) * 3 < 2^34 above the 32 bits shifted out.
    uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    return Wide{ p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffffu) };
}

Wide WideTimes(Wide a, uint64_t b)
{
    Wide low = Product(a.low, b);
    return Wide{ low.high + a.high * b, low.low };
}

int WideCompare(Wide a, Wide b)
{
    if (a.high != b.high)
        return a.high < b.high ? -1 : 1;
    if (a.low != b.low)
        return a.low < b.low ? -1 : 1;
    return 0;
}

static Wide Minus(Wide a, Wide b)
{
    return Wide{ a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low };
}

Wide WideDivide(Wide a, Wide b, Wide* rest)
{
    // Long division in base 2: the remainder takes the dividend's bits from the top, and the divisor is taken off
    // whenever it fits. A bit shifted out of the remainder's top (only when b has its top bit) means a remainder
    // past 2^128, above b: the subtraction modulo 2^128 still leaves the true one.
    Wide quotient{ 0, 0 }, remainder{ 0, 0 };
    for (int bit = 127; bit >= 0; bit--) {
        bool carry = remainder.high >> 63;
        remainder = Wide{ (remainder.high << 1) | (remainder.low >> 63), remainder.low << 1 };
        uint64_t next = bit >= 64 ? (a.high >> (bit - 64)) & 1 : (a.low >> bit) & 1;
        remainder.low |= next;
        if (carry || WideCompare(remainder, b) >= 0) {
            remainder = Minus(remainder, b);
            if (bit >= 64)
                quotient.high |= uint64_t(1) << (bit - 64);
            else
                quotient.low |= uint64_t(1) << bit;
        }
    }
    if (rest)
        *rest = remainder;
    return quotient;
}
